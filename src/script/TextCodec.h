#pragma once
// Conversions between the script text as the user wrote it (UTF-8 bytes, or Latin-1 when the
// bytes are not valid UTF-8) and the 16-bit code units that the character stream holds.
#include <string>
#include <string_view>

namespace bytrelle {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 text to UTF-16 code units; characters beyond the basic plane become surrogate pairs.
// Malformed sequences become U+FFFD, one per offending byte.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// Each byte taken as a Latin-1 character, converted to UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// The bytes of a script file as text: UTF-8 when they are valid UTF-8, else Latin-1.
std::string DecodeScriptBytes(std::string_view bytes);

// Every line feed that does not follow a carriage return gets one put before it.
std::string NormalizeLineBreaks(std::string_view text);

} // namespace bytrelle
