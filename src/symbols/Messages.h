#pragma once
// Every text that the script model, the analysis manager and the result tree show to the user.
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

} // namespace bytrelle
