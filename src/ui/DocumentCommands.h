#pragma once
// The interface of a child window that takes the main window's document commands.
#include "ui/DocCommand.h"

namespace bytrelle {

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
