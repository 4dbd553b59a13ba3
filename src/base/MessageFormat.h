#pragma once
// Message texts as data: a layer keeps its texts in one table of code and format, and fills a
// format's "%s" (or "%d") marks with its arguments, in order.
#include <initializer_list>
#include <string>
#include <string_view>

namespace bytrelle {

template <typename Code>
struct MessageEntry {
    Code code;
    std::string_view format;
};

// The format of the code in the table; empty text for a code the table does not hold.
template <typename Code, std::size_t N>
constexpr std::string_view FormatOf(const MessageEntry<Code> (&table)[N], Code code) {
    for (const MessageEntry<Code>& entry : table)
        if (entry.code == code) return entry.format;
    return {};
}

// The format with each "%s" or "%d" mark, from the left, replaced by the next argument; marks
// beyond the arguments stay as they are, and an argument's own text is never searched.
inline std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string text;
    const std::string_view* next = arguments.begin();
    std::size_t from = 0;
    for (std::size_t at = format.find('%'); at != std::string_view::npos && next != arguments.end();
         at = format.find('%', at + 1)) {
        if (at + 1 >= format.size() || (format[at + 1] != 's' && format[at + 1] != 'd')) continue;
        text.append(format.substr(from, at - from)).append(*next++);
        from = at + 2;
        at = from - 1;
    }
    return text.append(format.substr(from));
}

inline std::string FormatText(std::string_view format, std::string_view argument) {
    return FormatText(format, {argument});
}
inline std::string FormatText(std::string_view format, std::string_view first, std::string_view second) {
    return FormatText(format, {first, second});
}

} // namespace bytrelle
