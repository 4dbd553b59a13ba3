#pragma once
// The interface of a child window that takes the main window's document commands.
#include "ui/common/DocumentCommand.h"

namespace bytrelle {

class DocumentCommandTarget {
public:
    virtual ~DocumentCommandTarget() = default;
    // True when the command is available now.
    virtual bool CanExecute(DocumentCommand command) = 0;
    virtual void Execute(DocumentCommand command) = 0;
    // Re-reads the script font and the hex offset format from the configuration.
    virtual void ApplyOptions() = 0;
};

} // namespace bytrelle
