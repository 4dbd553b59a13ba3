/*
 * Looks an icon up in the desktop theme, with the bundled SVG as fallback.
 */
#include "ui/common/SharedResources.h"

namespace bytrelle {

QIcon SharedResources::Icon(const QString& themeName, const QString& bundledName) {
    return QIcon::fromTheme(themeName, QIcon(QStringLiteral(":/icons/%1.svg").arg(bundledName)));
}

} // namespace bytrelle
