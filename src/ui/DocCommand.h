#pragma once
// The document commands that the main window routes to a child window.
namespace bytrelle {

enum TDocCommand {
    dcUndo = 0,
    dcRedo = 1,
    dcSave = 2,
    dcSaveAs = 3,
    dcPrint = 4,
    dcPreview = 5,
    dcCopy = 6,
    dcCut = 7,
    dcDelete = 8,
    dcPaste = 9,
    dcSelectAll = 10,
    dcCopyAsC = 11,
    dcFind = 12,
    dcReplace = 13,
    dcFindNext = 14,
    dcFindPrev = 15,
    dcGoto = 16,
};

} // namespace bytrelle
