#include "ui/main/ManualLocation.h"

#include <QDir>
#include <QFileInfo>

namespace bytrelle {

QString FindManual(const QString& programDir) {
    const QDir dir(programDir);
    for (const char* place : {"help/index.html", "../share/bytrelle/help/index.html", "../../help/index.html"}) {
        const QFileInfo candidate(dir.filePath(QString::fromLatin1(place)));
        if (candidate.exists()) return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace bytrelle
