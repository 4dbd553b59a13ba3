#pragma once
// How the offset gutter writes offsets. A format string reads
//
//     [flags] radix ":" prefix "|" suffix
//
// flags   any of "-" (leading zeros up to the width of the largest offset) and "!"
//         (letter digits in upper case);
// radix   the number base, itself written in hexadecimal: "10" is 16, "a" is 10, "8" is 8;
//         from 2 to 16;
// prefix  text written before the digits, suffix text written after them.
//
// So "-!10:0x|" writes 0x0000FF for offset 255 of a 1 MB file, and "a:|" writes 255. An
// empty string stands for the default "-!10:0x|". Anything else that does not follow the
// form throws std::invalid_argument "Invalid offset format \"...\"".
#include <cstdint>
#include <string>
#include <string_view>

namespace bytrelle {

class OffsetFormat {
public:
    static constexpr std::string_view kHex = "-!10:0x|";
    static constexpr std::string_view kDecimal = "a:|";

    OffsetFormat() : OffsetFormat(kHex) {}
    explicit OffsetFormat(std::string_view text);

    const std::string& Text() const { return text_; }
    unsigned Radix() const { return radix_; }

    // The offset as the gutter shows it, zero-filled (when asked) to the number of digits
    // of largestOffset.
    std::string Format(uint64_t offset, uint64_t largestOffset) const;

private:
    std::string text_;
    bool zeroFill_ = false;
    bool upperCase_ = false;
    unsigned radix_ = 16;
    std::string prefix_;
    std::string suffix_;
};

} // namespace bytrelle
