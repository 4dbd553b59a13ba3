#pragma once
// The texts of the hex document's errors, in one place.

namespace bytrelle::hexmsg {

inline constexpr const char* kInvalidSelectionStart = "Invalid selection start";
inline constexpr const char* kInvalidSelectionEnd = "Invalid selection end";
// Filled with the offending character and the radix in hexadecimal ("10h" for 16).
inline constexpr const char* kInvalidCharacter =
    "Invalid character %s, cannot convert using radix %xh";
inline constexpr const char* kNoDigits = "No digits to convert using radix %xh";
inline constexpr const char* kNumberTooLarge = "Number %s is too large";
inline constexpr const char* kInvalidOffsetFormat = "Invalid offset format \"%s\"";
inline constexpr const char* kInvalidWrite = "Cannot write %u bytes at offset %llu";
inline constexpr const char* kInvalidRange = "Invalid range of %llu bytes at offset %llu";
inline constexpr const char* kInvalidBookmark = "Invalid bookmark %d";

// Find and replace.
inline constexpr const char* kNoMatchFound = "No match found.";
inline constexpr const char* kReplacements = "%d replacemets."; // spelled so on purpose
inline constexpr const char* kSearchSizeNotMultiple =
    "Size of data to search for must be a multiple of Bytes per unit";
inline constexpr const char* kReplaceSizeNotMultiple =
    "Size of replacement data must be a multiple of Bytes per unit";

} // namespace bytrelle::hexmsg
