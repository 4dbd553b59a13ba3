#pragma once
// Every text that the script model, the analysis and the result tree show to the user.
// A "%s" or "%d" marks where FormatText puts its argument.
#include <string>
#include <string_view>

namespace bytrelle::messages {

inline constexpr std::string_view kInvalidInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kVariableAlreadyDeclared = "Variable %s already declared!";

inline constexpr std::string_view kArraySizeTooLow = "array index can not be lower than 1";
inline constexpr std::string_view kInvalidOption = "invalid option:%s";
inline constexpr std::string_view kInvalidEndian = "Invalid endian value:%s";

inline constexpr std::string_view kStreamReadError = "Stream read error";
inline constexpr std::string_view kValueTooWide = "Value of %s does not fit in 32 bits";
inline constexpr std::string_view kNoIntegerValue = "%s has no integer value";

// Edits of the fields that read their bytes, in the inspector.
inline constexpr std::string_view kNotANumber = "'%s' is not a number";
inline constexpr std::string_view kNumberOutOfRange = "'%s' is out of range for %s";
inline constexpr std::string_view kInvalidEscape = "Invalid escape in text: %s";
inline constexpr std::string_view kTextLength = "The text must be %d bytes long";
inline constexpr std::string_view kStringTooLong = "The string can hold at most %d bytes";
inline constexpr std::string_view kZeroInString = "A string can not hold a zero byte";
inline constexpr std::string_view kStreamWriteError = "Stream write error";

inline constexpr std::string_view kInvalidHexData = "Invalid hex data!";
inline constexpr std::string_view kNoname = "Noname";
inline constexpr std::string_view kUnprocessedData = "Unprocessed Data";

} // namespace bytrelle::messages

namespace bytrelle {

// The format with its first "%s" (or "%d") replaced by the argument.
inline std::string FormatText(std::string_view format, std::string_view argument) {
    std::string text(format);
    std::size_t at = text.find("%s");
    if (at == std::string::npos)
        at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// The format with its first two "%s" replaced by the arguments in turn.
inline std::string FormatText(std::string_view format, std::string_view first,
                              std::string_view second) {
    const std::size_t at = format.find("%s");
    if (at == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, at)) + std::string(first) +
           FormatText(format.substr(at + 2), second);
}

} // namespace bytrelle
