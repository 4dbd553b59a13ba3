#include "ui/main/RecentFiles.h"

#include <QSettings>

namespace bytrelle {
namespace {
QSettings Settings() { return QSettings(QStringLiteral("Corvane"), QStringLiteral("Bytrelle")); }
} // namespace

QStringList RecentFiles::Entries() const {
    return Settings().value(QStringLiteral("MRUList")).toStringList().mid(0, kMaxEntries);
}

void RecentFiles::Add(const QString& fileName) {
    QStringList entries = Entries();
    entries.removeAll(fileName);
    entries.prepend(fileName);
    Settings().setValue(QStringLiteral("MRUList"), entries.mid(0, kMaxEntries));
}

QString RecentFiles::Caption(int index, const QString& fileName) {
    return QStringLiteral("&%1: %2").arg(index).arg(fileName);
}

} // namespace bytrelle
