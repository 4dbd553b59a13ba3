/*
 * Tells whether a document command can run now, and runs it. CanExecute only reads state: the hex
 * view's focus, the selection, the undo history and the frame's parts. Execute sends the same set
 * of commands to the hex view or to one of those parts. It does not ask CanExecute again, so a
 * command executed while disabled still reaches its target.
 */
#include "ui/dataeditor/FrameCommands.h"

#include "hex/CSource.h"
#include "session/DataSession.h"
#include "ui/dataeditor/DataFileCommands.h"
#include "ui/dataeditor/Guarded.h"
#include "ui/dataeditor/SearchCommands.h"
#include "ui/dataeditor/TreeCommands.h"
#include "ui/hexview/HexView.h"

#include <QClipboard>
#include <QGuiApplication>

namespace bytrelle {

bool FrameCommands::CanExecute(DocumentCommand command) const {
    const bool focused = hex_.hasFocus();
    const HexDocument& document = session_.Document();
    // The commands that work on a selection need at least two bytes: a SelectionCount() of 1
    // leaves them off, 2 turns them on if the hex view has the focus.
    const bool several = document.SelectionCount() > 1;
    switch (command) {
    case DocumentCommand::Undo: return focused && document.CanUndo();
    case DocumentCommand::Redo: return focused && document.CanRedo();
    // Saving, printing and find next do not depend on the focus, so they stay available while
    // another pane has it.
    case DocumentCommand::Save: return parts_.files.IsModified();
    case DocumentCommand::SaveAs:
    case DocumentCommand::Print:
    case DocumentCommand::Preview: return true;
    case DocumentCommand::Copy:
    case DocumentCommand::Cut:
    case DocumentCommand::Delete:
    case DocumentCommand::CopyAsC: return focused && several;
    case DocumentCommand::Paste:
    case DocumentCommand::SelectAll:
    case DocumentCommand::Find:
    case DocumentCommand::Replace:
    case DocumentCommand::Goto: return focused;
    case DocumentCommand::FindNext: return parts_.search.CanFindNext();
    case DocumentCommand::FindPrev: return false;
    }
    return false;
}

void FrameCommands::Execute(DocumentCommand command) {
    // Guarded runs the lambda before it returns, so an exception from any of these targets ends in
    // the error box instead of leaving Execute.
    Guarded(ui_, [this, command] {
        switch (command) {
        case DocumentCommand::Undo: hex_.undo(); break;
        case DocumentCommand::Redo: hex_.redo(); break;
        case DocumentCommand::Save: parts_.files.SaveData(); break;
        case DocumentCommand::SaveAs: parts_.files.SaveDataAs(); break;
        case DocumentCommand::Print: parts_.tree.PrintReport(); break;
        case DocumentCommand::Preview: parts_.tree.PreviewReport(); break;
        case DocumentCommand::FindPrev: break;
        case DocumentCommand::Copy: hex_.copy(); break;
        case DocumentCommand::Cut: hex_.cut(); break;
        case DocumentCommand::Delete: hex_.deleteSelection(); break;
        case DocumentCommand::Paste: hex_.paste(); break;
        case DocumentCommand::SelectAll: hex_.selectAll(); break;
        case DocumentCommand::CopyAsC: CopyAsCSource(); break;
        case DocumentCommand::Find: parts_.search.FindInData(); break;
        case DocumentCommand::Replace: parts_.search.ReplaceInData(); break;
        case DocumentCommand::FindNext: parts_.search.FindNextInData(); break;
        case DocumentCommand::Goto: parts_.search.GotoOffset(); break;
        }
    });
}

void FrameCommands::CopyAsCSource() {
    const HexDocument& document = session_.Document();
    // This is looser than CanExecute: an empty selection leaves the clipboard as it was, but a
    // single byte run through Execute is copied.
    if (document.SelectionCount() == 0)
        return;
    const auto bytes = document.BytesAt(static_cast<std::uint64_t>(document.SelectionStart()),
                                        document.SelectionCount());
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatCSource(bytes)));
}

} // namespace bytrelle
