/*
 * Keeps one current file name in step with a DataSession, the frame's caption and a file watcher.
 * Loading and saving go through the session first and take the name only after it succeeded; both
 * then renew the watch, which also clears the flag that a change on disk was already told. Watcher
 * notifications are checked against the document before the user hears of them. A save can start
 * over: the outcome SaveElsewhere asks for a new name and writes again.
 */
#include "ui/dataeditor/DataFileCommands.h"

#include "session/DataSession.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/ScriptRun.h"
#include "ui/dataeditor/TaskProgress.h"
#include "ui/common/UserInterface.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace bytrelle {

namespace {

QString BaseName(const std::string& fileName) { return QFileInfo(QString::fromStdString(fileName)).fileName(); }

} // namespace

DataFileCommands::DataFileCommands(DataSession& session, UserInterface& ui, QWidget& frame)
    : QObject(&frame), session_(session), ui_(ui), frame_(frame), saveDialog_(new QFileDialog(&frame)),
      fileWatcher_(new QFileSystemWatcher(this)) {
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    connect(fileWatcher_, &QFileSystemWatcher::fileChanged, this, [this] { FileChangedOnDisk(); });
}

void DataFileCommands::LoadFile(const std::string& fileName) {
    // OpenFile comes first: when it throws, the name, the watch and the caption are still those of
    // the old file.
    session_.OpenFile(fileName);
    fileName_ = fileName;
    WatchFile();
    emit captionChanged(BaseName(fileName));
}

Diagnostic DataFileCommands::LoadSample(const std::string& script) {
    std::vector<std::uint8_t> bytes;
    Diagnostic diagnostic;
    {
        // Destroyed at the end of this block, so the progress is gone before an evaluation error
        // is shown.
        TaskProgress progress(&frame_, 0);
        diagnostic = DataSession::Generate(script, bytes, ScriptRunOptions(ui_, progress));
    }
    ShowEvaluationError(ui_, diagnostic);
    session_.OpenBytes(std::move(bytes));
    return diagnostic;
}

void DataFileCommands::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    const QString caption = BaseName(fileName);
    emit captionChanged(caption);
    if (const NodeId root = session_.Tree().Root(); root != kNoNode)
        session_.Tree().SetNodeName(root, caption.toStdString());
}

bool DataFileCommands::IsModified() const { return session_.Document().WorthSaving(); }

QString DataFileCommands::AskSaveName() {
    if (!fileName_.empty())
        saveDialog_->selectFile(QString::fromStdString(fileName_));
    // An empty name stands for a cancelled dialog; SaveDataAs turns it into false.
    if (saveDialog_->exec() != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty())
        return {};
    return saveDialog_->selectedFiles().first();
}

// The session saves, asking through the user interface what it needs to know; the name is taken
// only once the bytes are written.
bool DataFileCommands::WriteTo(const std::string& fileName) {
    SaveQuestions questions;
    questions.changedFile = [this](const std::string& question) { return ui_.AskAboutChangedFile(question); };
    questions.hardLinks = [this](const std::string& question) { return ui_.AskAboutHardLinks(question); };
    switch (session_.SaveFile(fileName, questions)) {
    case SaveOutcome::Saved: break;
    case SaveOutcome::Cancelled: return false;
    case SaveOutcome::Reloaded: WatchFile(); return false;
    // fileName can be fileName_ itself, as SaveData passes it, and SaveDataAs may change that
    // string; returning at once keeps the reference from being used afterwards.
    case SaveOutcome::SaveElsewhere: return SaveDataAs();
    }
    if (fileName != fileName_)
        SetFileName(fileName);
    WatchFile();
    emit saved();
    return true;
}

bool DataFileCommands::SaveData() {
    if (fileName_.empty())
        return SaveDataAs();
    return WriteTo(fileName_);
}

bool DataFileCommands::SaveDataAs() {
    const QString name = AskSaveName();
    if (name.isEmpty())
        return false;
    return WriteTo(name.toStdString());
}

void DataFileCommands::WatchFile() {
    changeReported_ = false;
    // QFileSystemWatcher prints a warning for an empty list or path, hence both checks.
    if (!fileWatcher_->files().isEmpty())
        fileWatcher_->removePaths(fileWatcher_->files());
    if (!fileName_.empty())
        fileWatcher_->addPath(QString::fromStdString(fileName_));
}

void DataFileCommands::FileChangedOnDisk() {
    // A file replaced by rename, or deleted, drops out of the watch; the name is watched again.
    if (fileWatcher_->files().isEmpty() && !fileName_.empty())
        fileWatcher_->addPath(QString::fromStdString(fileName_));
    if (changeReported_ || !session_.Document().FileChangedOnDisk())
        return;
    // Set before the box opens, so that a notification arriving meanwhile opens no second one. It
    // stays set until WatchFile runs again, after a load, a save or a reload.
    changeReported_ = true;
    ui_.ShowInformation(
        QString::fromUtf8(editormsg::kFileChangedNotice).arg(QString::fromStdString(fileName_)).toStdString());
}

} // namespace bytrelle
