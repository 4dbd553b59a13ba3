/*
 * Converts bytes to text and back through Latin-1, with UTF-8 as the fallback when a character
 * doesn't fit one byte.
 */
#include "ui/hexview/ByteText.h"

#include <QByteArray>

#include <algorithm>

namespace bytrelle {

QString BytesToText(std::span<const uint8_t> bytes) {
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size()));
}

std::vector<uint8_t> TextToBytes(const QString& text) {
    // One character decides for the whole text: "é" alone gives E9, but "é€" gives C3 A9 E2 82 AC.
    const bool latin1 = std::all_of(text.begin(), text.end(),
                                    [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray encoded = latin1 ? text.toLatin1() : text.toUtf8();
    return {encoded.begin(), encoded.end()};
}

QChar DisplayChar(uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar('.');
}

} // namespace bytrelle
