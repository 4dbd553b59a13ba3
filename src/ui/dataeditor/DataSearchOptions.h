#pragma once
// What the data editor's find and replace dialogs ask for, kept by the frame between runs as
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

// The bytes a typed entry stands for: its characters when isText, else the bytes its hex
// digits spell (other characters skipped, a last unpaired digit dropped).
std::vector<std::uint8_t> EntryBytes(std::string_view text, bool isText, bool swapNibbles);

} // namespace bytrelle
