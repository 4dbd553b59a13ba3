#pragma once
// What all windows share: the DataScript highlighter and the command icons.
#include "ui/analyzer/DataScriptScanner.h"

#include <QIcon>
#include <QString>

namespace bytrelle {

class SharedResources {
public:
    // Created once at start, before the main window.
    static SharedResources& Instance();

    DataScriptScanner& Highlighter() { return highlighter_; }
    // An icon from the desktop's theme, or the one bundled with the program.
    static QIcon Icon(const QString& themeName, const QString& bundledName);

private:
    SharedResources() = default;
    DataScriptScanner highlighter_;
};

} // namespace bytrelle
