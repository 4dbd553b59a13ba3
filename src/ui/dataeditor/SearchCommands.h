#pragma once
// The data editor's search commands over the session's bytes: find, find next, replace and goto.
// The dialogs come first and fill the kept options; the Start... parts run on the kept options.
// A long scan runs on a worker thread with a progress dialog (BackgroundScan); a cancelled one
// changes nothing.
#include "hex/DataSearchOptions.h"

#include <QString>

class QWidget;

namespace bytrelle {

class DataSession;
class UserInterface;

class SearchCommands {
public:
    // Dialogs and progress are shown over the frame.
    SearchCommands(DataSession& session, UserInterface& ui, QWidget& frame);

    void FindInData();
    void StartFind();
    void FindNextInData();
    bool CanFindNext() const { return !findOptions_.Data.empty(); }
    void ReplaceInData();
    void StartReplace();
    void GotoOffset();
    void GotoTo(const QString& expression);

    FindDataOptions& FindOptions() { return findOptions_; }
    ReplaceDataOptions& ReplaceOptions() { return replaceOptions_; }
    const QString& GotoText() const { return gotoText_; }

private:
    DataSession& session_;
    UserInterface& ui_;
    QWidget& frame_;
    FindDataOptions findOptions_;
    ReplaceDataOptions replaceOptions_;
    QString gotoText_;
};

} // namespace bytrelle
