#pragma once
// What all windows share: the DataScript highlighter and the command icons.
#include "ui/SynDataScript.h"

#include <QIcon>
#include <QString>

namespace bytrelle {

class TdmMain {
public:
    // Created once at start, before the main window.
    static TdmMain& Instance();

    TSynDataScript& Highlighter() { return highlighter_; }
    // An icon from the desktop's theme, or the one bundled with the program.
    static QIcon Icon(const QString& themeName, const QString& bundledName);

private:
    TdmMain() = default;
    TSynDataScript highlighter_;
};

} // namespace bytrelle
