#pragma once
// The value texts of the fields that keep no value of their own (NodeKind::Int64 to
// NodeKind::Text): 64-bit integers in decimal, IEEE 754 numbers in the shortest form that
// reads back to the same value (as std::to_chars writes it: "0.1", "1e-07", "-0", "inf",
// "nan"), text in double quotes.
#include <cstdint>
#include <span>
#include <string>

namespace bytrelle {

// The number in width (1 to 8) bytes at p, in the given byte order.
std::uint64_t LoadUnsigned(const std::uint8_t* p, int width, bool bigEndian);
// The low width bytes of value at p, in the given byte order.
void StoreUnsigned(std::uint64_t value, int width, bool bigEndian, std::uint8_t* p);

// The 64 bits as an unsigned or a two's complement number.
void AppendInt64Text(std::string& out, std::uint64_t bits, bool isUnsigned);
// The IEEE 754 number of width 4 or 8 bytes whose bits these are.
void AppendFloatText(std::string& out, std::uint64_t bits, int width);

// Text as it shows between the double quotes: printable ASCII and valid UTF-8 as they are,
// '"' and '\' after a backslash, every other byte as \xNN (upper-case digits).
void AppendEscapedText(std::string& out, std::span<const std::uint8_t> bytes);
// The same in double quotes.
void AppendQuotedText(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace bytrelle
