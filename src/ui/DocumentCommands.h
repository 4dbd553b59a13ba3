#pragma once
// The commands the main window's menu and tool bar send to the active child window.
namespace bytrelle {

enum TDocCommand {
    dcUndo = 0, dcRedo = 1, dcSave = 2, dcSaveAs = 3, dcPrint = 4, dcPreview = 5, dcCopy = 6,
    dcCut = 7, dcDelete = 8, dcPaste = 9, dcSelectAll = 10, dcCopyAsC = 11, dcFind = 12,
    dcReplace = 13, dcFindNext = 14, dcFindPrev = 15, dcGoto = 16,
};

class IDocumentCommands {
public:
    virtual ~IDocumentCommands() = default;
    // True when the command is available now.
    virtual bool CanExecute(TDocCommand command) = 0;
    virtual void Execute(TDocCommand command) = 0;
    // Re-reads the script font and the hex offset format from the configuration.
    virtual void ApplyOptions() = 0;
};

} // namespace bytrelle
