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

    // Values typed for a reading of the bytes at the caret.
    {MessageCode::OneCharacter, "Type one character, or its code as U+XXXX"},
    {MessageCode::ReadingNotANumber, "\"%s\" is not a number"},
    {MessageCode::ReadingOutOfRange, "%s does not fit in %s"},
    {MessageCode::NotBinaryDigits, "\"%s\" is not one to eight binary digits"},
    {MessageCode::NoTextToWrite, "Type the text to write"},
    {MessageCode::AsciiNotPrintable, "ASCII text holds printable characters only"},
    {MessageCode::NotUnixDateTime, "\"%s\" is not a date and time like 2026-12-14T09:30:00Z"},
    {MessageCode::UnixTime32Range, "Unix time 32 runs from 1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z"},
    {MessageCode::NotDosDateTime, "\"%s\" is not a date and time like 2026-12-14 09:30:00"},
    {MessageCode::DosDateRange, "DOS dates run from 1980 to 2107"},
    {MessageCode::NotAGuid, "\"%s\" is not a GUID like {00112233-4455-6677-8899-AABBCCDDEEFF}"},
    {MessageCode::Noname, "Noname"},
    {MessageCode::UnprocessedData, "Unprocessed Data"},
};

// The text or format of one of the script model's messages.
constexpr std::string_view SymbolMessage(MessageCode code) { return FormatOf(kSymbolMessages, code); }

// The message of the code, its format filled with the arguments.
inline std::string SymbolText(MessageCode code, std::initializer_list<std::string_view> arguments = {}) {
    return FormatText(SymbolMessage(code), arguments);
}

} // namespace bytrelle
