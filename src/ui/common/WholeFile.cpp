/*
 * Writes a byte array to a path in one go through SaveToFile, streaming it from the caller's
 * buffer, and turns a system error into a message that names the path.
 */
#include "ui/common/WholeFile.h"

#include "hex/FileSaver.h"

#include <QFile>

#include <stdexcept>
#include <system_error>

namespace bytrelle {

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    SaveOptions options;
    options.askHardLinks = BreakHardLinks;
    options.keepReadOnly = true;
    const auto write = [&bytes](FileSink& sink) {
        sink.Write({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())});
        return true;
    };
    try {
        SaveToFile(QFile::encodeName(path).toStdString(), write, options);
    } catch (const std::system_error& e) {
        // Only std::system_error is reworded; an exception of another type passes through
        // unchanged.
        throw std::runtime_error(
            QStringLiteral("Cannot write \"%1\": %2").arg(path, QString::fromStdString(e.code().message())).toStdString());
    }
}

} // namespace bytrelle
