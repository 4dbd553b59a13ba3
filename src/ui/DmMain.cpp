/*
 * Creates the one shared module on first use and looks up icons by theme name, with a bundled SVG
 * resource as fallback.
 */
#include "ui/DmMain.h"

namespace bytrelle {

TdmMain& TdmMain::Instance() {
    static TdmMain module;
    return module;
}

QIcon TdmMain::Icon(const QString& themeName, const QString& bundledName) {
    return QIcon::fromTheme(themeName, QIcon(QStringLiteral(":/icons/%1.svg").arg(bundledName)));
}

} // namespace bytrelle
