#pragma once
// The document commands that the main window routes to a child window.
namespace bytrelle {

enum class DocumentCommand {
    Undo = 0,
    Redo = 1,
    Save = 2,
    SaveAs = 3,
    Print = 4,
    Preview = 5,
    Copy = 6,
    Cut = 7,
    Delete = 8,
    Paste = 9,
    SelectAll = 10,
    CopyAsC = 11,
    Find = 12,
    Replace = 13,
    FindNext = 14,
    FindPrev = 15,
    Goto = 16,
};

} // namespace bytrelle
