#pragma once
// The bytes at the caret read as each built-in type of fixed width and as a few other common
// readings, whether or not a script was applied: the data inspector's rows. Reading takes at
// most kMaxInterpretedBytes bytes; a row whose type needs more bytes than the data still holds
// is empty. Writing turns a row's text back into the bytes that give it, or says why it cannot.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bytrelle {

struct BuiltinType;

struct Interpretation {
    enum class Reading : std::uint8_t {
        Number,      // the value of Type
        Binary,      // the byte as eight binary digits
        Utf8,        // the UTF-8 character starting at the caret
        Utf16,       // the UTF-16 character (a surrogate pair too) in the byte order
        Ascii,       // the next bytes as text, "." for what is not printable
        UnixTime32,  // seconds since 1970 (UTC, ISO 8601)
        UnixTime64,
        DosDateTime, // the time word, then the date word (FAT, ZIP)
        Guid,        // the first three groups in the byte order, as Windows writes them
    };
    Reading Form = Reading::Number;
    const BuiltinType* Type = nullptr; // of a Number

    bool operator==(const Interpretation&) const = default;
};

inline constexpr std::size_t kMaxInterpretedBytes = 16;

// Every interpretation in the order the inspector shows them: the built-in types that have a
// sized name, in the order of their table, then the other readings.
std::span<const Interpretation> AllInterpretations();
// The row's caption: "int8", "uint16", "float", "UTF-8", "Unix time 32", "GUID", ...
std::string_view InterpretationName(const Interpretation& kind);
// The interpretation of that caption, or nullptr.
const Interpretation* FindInterpretation(std::string_view caption);

// The text of the bytes from the caret (up to kMaxInterpretedBytes, fewer at the end of the
// data); empty when they are too few or do not form the type's value.
std::string InterpretBytes(const Interpretation& kind, std::span<const std::uint8_t> bytes, bool bigEndian);

// Why a text cannot be written as a type; what() is the message for the user.
class InterpretationError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The bytes whose interpretation is the text; throws InterpretationError when the text does not
// convert or the value does not fit the type.
std::vector<std::uint8_t> EncodeInterpretation(const Interpretation& kind, std::string_view text, bool bigEndian);

} // namespace bytrelle
