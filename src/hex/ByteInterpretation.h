#pragma once
// The bytes at the caret read as each common type, whether or not a script was applied: the
// data inspector's rows. Reading takes at most kMaxInterpretedBytes bytes; a row whose type
// needs more bytes than the data still holds is empty. Writing turns a row's text back into
// the bytes that give it, or says why it cannot.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bytrelle {

enum class Interpretation {
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double,
    Binary,      // the byte as eight binary digits
    Utf8,        // the UTF-8 character starting at the caret
    Utf16,       // the UTF-16 character (a surrogate pair too) in the byte order
    Ascii,       // the next bytes as text, "." for what is not printable
    UnixTime32,  // seconds since 1970 (UTC, ISO 8601)
    UnixTime64,
    DosDateTime, // the time word, then the date word (FAT, ZIP)
    Guid,        // the first three groups in the byte order, as Windows writes them
};

inline constexpr std::size_t kMaxInterpretedBytes = 16;

// Every interpretation in the order the inspector shows them.
std::span<const Interpretation> AllInterpretations();
// The row's caption: "int8", "uint16", "float", "UTF-8", "Unix time 32", "GUID", ...
std::string_view InterpretationName(Interpretation kind);

// The text of the bytes from the caret (up to kMaxInterpretedBytes, fewer at the end of the
// data); empty when they are too few or do not form the type's value.
std::string InterpretBytes(Interpretation kind, std::span<const std::uint8_t> bytes, bool bigEndian);

// Why a text cannot be written as a type; what() is the message for the user.
class InterpretationError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The bytes whose interpretation is the text; throws InterpretationError when the text does not
// convert or the value does not fit the type.
std::vector<std::uint8_t> EncodeInterpretation(Interpretation kind, std::string_view text, bool bigEndian);

} // namespace bytrelle
