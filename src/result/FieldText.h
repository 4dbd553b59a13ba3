#pragma once
// The texts of text fields ("string", "text"), in double quotes.
#include <cstdint>
#include <span>
#include <string>

namespace bytrelle {

// Text as it shows between the double quotes: printable ASCII and valid UTF-8 as they are,
// '"' and '\' after a backslash, every other byte as \xNN (upper-case digits).
void AppendEscapedText(std::string& out, std::span<const std::uint8_t> bytes);
// The same in double quotes.
void AppendQuotedText(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace bytrelle
