#pragma once
// What the data editor's find and replace dialogs ask for, kept by the editor between runs as
// the next dialog's initial values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bytrelle {

struct FindDataOptions {
    std::string Text;               // as typed
    std::vector<std::uint8_t> Data; // the bytes searched for
    bool IgnoreCase = false;
    bool IsText = false;            // Text is characters, not hex digits
};

struct ReplaceDataOptions {
    std::string FindText;
    std::string ReplaceText;
    std::vector<std::uint8_t> FindData;
    std::vector<std::uint8_t> ReplaceData;
    bool IgnoreCase = false;
    bool FindIsText = false;
    bool ReplaceIsText = false;
    bool ReplaceAll = false;
};

// Not empty after trimming blanks, and nothing but spaces and hex digits.
bool IsHexLooking(std::string_view text);

} // namespace bytrelle
