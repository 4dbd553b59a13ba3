#pragma once
// Bytes as characters and back, for the character pane and the text form of the clipboard.
// Without character translation a byte is the character of the same code (Latin-1), so
// every byte string survives the trip through text.
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace bytrelle {

QString BytesToText(std::span<const uint8_t> bytes);
// Characters up to U+00FF become one byte each; text with any character beyond is taken
// as UTF-8, as other programs on this system write it.
std::vector<uint8_t> TextToBytes(const QString& text);
// The character the character pane shows for a byte: printable ASCII as itself, else a dot.
QChar DisplayChar(uint8_t byte);

} // namespace bytrelle
