#pragma once
// Numbers as text: integers in decimal, floats in the shortest form that reads back to the same
// value (as std::to_chars writes them: "0.1", "1e-07", "-0", "inf", "nan").
#include <charconv>
#include <string>

namespace bytrelle {

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

template <typename Number>
std::string NumberText(Number value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

} // namespace bytrelle
