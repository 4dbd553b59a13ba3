#pragma once
// Every text of the recognizers' errors, by its code (base/MessageCode.h). The parser's name
// the offending token and what was expected, the lexer's the offending character; a "%s"
// marks where FormatText puts them.
#include "base/MessageCode.h"
#include "base/MessageFormat.h"

#include <string_view>

namespace bytrelle {

inline constexpr MessageEntry<MessageCode> kScriptMessages[] = {
    {MessageCode::MismatchedInput, "mismatched input %s expecting %s"},
    {MessageCode::NoViableAltAtInput, "no viable alternative at input %s"},
    {MessageCode::EarlyExitAtInput, "required (...)+ loop did not match anything at input %s"},
    {MessageCode::MismatchedInputSet, "mismatched input %s expecting set %s"},
    {MessageCode::NestingTooDeep, "nesting too deep"},
    {MessageCode::UnknownRecognitionError, ""}, // an exception no message is made for

    {MessageCode::MismatchedCharacter, "mismatched character %s expecting %s"},
    {MessageCode::NoViableAltAtCharacter, "no viable alternative at character %s"},
    {MessageCode::EarlyExitAtCharacter, "required (...)+ loop did not match anything at character %s"},
    {MessageCode::MismatchedCharacterSet, "mismatched character %s expecting set "},
    {MessageCode::MismatchedCharacterRange, "mismatched character %s  expecting set %s ..%s"},
};

// The text or format of one of the recognizers' messages.
constexpr std::string_view ScriptMessage(MessageCode code) { return FormatOf(kScriptMessages, code); }

} // namespace bytrelle
