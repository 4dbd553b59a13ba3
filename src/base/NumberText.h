#pragma once
// Numbers as text: integers in decimal, floats in the shortest form that reads back to the same
// value (as std::to_chars writes them: "0.1", "1e-07", "-0", "inf", "nan"); and the blanks a
// number the user typed may stand between.
#include <charconv>
#include <string>
#include <string_view>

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

// The text without the blanks and tabs around it.
inline std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace bytrelle
