#pragma once
// The data editor's file commands over its session: loading a data file, generating sample data,
// saving (asking for a name when there is none, and what the session needs to know), and
// watching the file, so that a change by another program is told the user at once.
#include "script/Diagnostic.h"

#include <QObject>

#include <string>

class QFileDialog;
class QFileSystemWatcher;
class QWidget;

namespace bytrelle {

class DataSession;
class UserInterface;

class DataFileCommands : public QObject {
    Q_OBJECT
public:
    // Dialogs and progress are shown over the frame.
    DataFileCommands(DataSession& session, UserInterface& ui, QWidget& frame);

    // Loads a data file (errors raise std::runtime_error; the session stays as it was).
    void LoadFile(const std::string& fileName);
    // Replaces the data with sample data generated from the script (an evaluation error is
    // shown and returned; the bytes made so far stay).
    Diagnostic LoadSample(const std::string& script);
    void SetFileName(const std::string& fileName);
    const std::string& FileName() const { return fileName_; }
    // Save asks for a name when there is none; Save as always asks. False when cancelled.
    // The session asks what it needs to know (DataSession::SaveFile): whether to keep the hard
    // links of a file with other names, and for a file changed by another program since it was
    // opened, which is not saved over, whether to reload it or save elsewhere.
    bool SaveData();
    bool SaveDataAs();
    bool IsModified() const;

signals:
    // The file's name without folders, for the frame's caption.
    void captionChanged(const QString& caption);
    // The bytes were written to the file: they are no longer worth saving.
    void saved();

private:
    QString AskSaveName();
    bool WriteTo(const std::string& fileName);
    void WatchFile();
    void FileChangedOnDisk();

    DataSession& session_;
    UserInterface& ui_;
    QWidget& frame_;
    std::string fileName_;
    QFileDialog* saveDialog_;
    QFileSystemWatcher* fileWatcher_;
    bool changeReported_ = false; // the change of the file on disk was told the user
};

} // namespace bytrelle
