#pragma once
// Every text that the script model, the analysis and the result tree show to the user, by its
// code (base/MessageCode.h). A "%s" or "%d" marks where FormatText puts an argument.
#include "base/MessageCode.h"
#include "base/MessageFormat.h"

#include <string_view>

namespace bytrelle {

inline constexpr MessageEntry<MessageCode> kSymbolMessages[] = {
    {MessageCode::InvalidInteger, "'%s' is not a valid integer value"},
    {MessageCode::VariableAlreadyDeclared, "Variable %s already declared!"},

    {MessageCode::ArraySizeTooLow, "array index can not be lower than 1"},
    {MessageCode::InvalidOption, "invalid option:%s"},
    {MessageCode::InvalidEndian, "Invalid endian value:%s"},

    {MessageCode::StreamReadError, "Stream read error"},
    {MessageCode::ValueTooWide, "Value of %s does not fit in 32 bits"},
    {MessageCode::NoIntegerValue, "%s has no integer value"},

    // Edits of the fields that read their bytes, in the inspector.
    {MessageCode::NotANumber, "'%s' is not a number"},
    {MessageCode::NumberOutOfRange, "'%s' is out of range for %s"},
    {MessageCode::InvalidEscape, "Invalid escape in text: %s"},
    {MessageCode::TextLength, "The text must be %d bytes long"},
    {MessageCode::StringTooLong, "The string can hold at most %d bytes"},
    {MessageCode::ZeroInString, "A string can not hold a zero byte"},
    {MessageCode::StreamWriteError, "Stream write error"},

    {MessageCode::InvalidHexData, "Invalid hex data!"},
    {MessageCode::Noname, "Noname"},
    {MessageCode::UnprocessedData, "Unprocessed Data"},
};

// The text or format of one of the script model's messages.
constexpr std::string_view SymbolMessage(MessageCode code) { return FormatOf(kSymbolMessages, code); }

} // namespace bytrelle
