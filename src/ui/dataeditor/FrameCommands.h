#pragma once
// The main window's document commands as a data frame runs them: the edits on the hex view's
// bytes here, saving, printing and searching through the frame's parts. Undo, redo, the
// clipboard and the search dialogs need the hex view's focus.
#include "ui/common/DocumentCommand.h"

namespace bytrelle {

class DataFileCommands;
class DataSession;
class HexView;
class SearchCommands;
class TreeCommands;
class UserInterface;

class FrameCommands {
public:
    struct Parts {
        DataFileCommands& files;
        TreeCommands& tree;
        SearchCommands& search;
    };
    FrameCommands(DataSession& session, UserInterface& ui, HexView& hex, Parts parts)
        : session_(session), ui_(ui), hex_(hex), parts_(parts) {}

    bool CanExecute(DocumentCommand command) const;
    // Runs the command; a failure is shown in the error box.
    void Execute(DocumentCommand command);

private:
    // The selected bytes go to the clipboard as C source.
    void CopyAsCSource();

    DataSession& session_;
    UserInterface& ui_;
    HexView& hex_;
    Parts parts_;
};

} // namespace bytrelle
