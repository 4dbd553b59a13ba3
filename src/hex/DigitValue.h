#pragma once
// The value of one digit character in radixes up to 36: 0-9, then a-z or A-Z as 10-35.

namespace bytrelle {

// The digit's value, or -1 for a character that is no digit at all.
constexpr int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

// The value of a hexadecimal digit, or -1.
constexpr int HexDigitValue(char c) {
    const int value = DigitValue(c);
    return value < 16 ? value : -1;
}

} // namespace bytrelle
