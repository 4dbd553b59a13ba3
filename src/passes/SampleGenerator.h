#pragma once
// Writes random values of script types into the output stream of "Generate Sample Data".
// One engine, seeded once per generation, serves every draw, so fields are independent and a
// seed repeats a generation byte for byte.
#include "symbols/RandomEngine.h"

#include <cstdint>
#include <string_view>

namespace bytrelle {

class ByteStream;
class Analysis;

class SampleGenerator {
public:
    // Sample data may not grow past this; a script that would is stopped.
    static constexpr std::int64_t kMaxOutputBytes = std::int64_t{1} << 30;

    SampleGenerator(const Analysis& manager, bool bigEndian, ByteStream& output,
                   std::uint32_t seed, std::int64_t maxOutputBytes = kMaxOutputBytes);

    std::int32_t WriteRandomInt();
    std::int32_t WriteRandomChar();
    // Returns the drawn value 0 to 65534; the caller takes it as 16-bit signed.
    std::int32_t WriteRandomShort();
    std::int32_t WriteRandomEnum(std::string_view enumName);
    std::int32_t WriteRandomSet(std::string_view setName);
    // Any 64 bits; returns them.
    std::uint64_t WriteRandomInt64();
    // A finite IEEE 754 number of width 4 or 8 bytes, any sign and exponent; returns its bits.
    std::uint64_t WriteRandomFloat(int width);
    // 0 to kMaxStringCharacters printable ASCII characters and their zero byte.
    void WriteRandomString();
    // length printable ASCII characters.
    void WriteRandomText(std::int32_t length);

    static constexpr std::uint32_t kMaxStringCharacters = 16;
    // 4, 2 or 1 bytes for the int, short and char families; nothing for any other type name.
    void WriteTyped(std::string_view typeName, std::int32_t value);
    // Moves the write position; moving past the end writes zero bytes up to the position.
    void MoveTo(std::int64_t position);

private:
    void Reserve(std::int64_t bytes) const;
    std::uint64_t DrawBits(int width);
    std::uint8_t DrawPrintable();

    const Analysis& manager_;
    ByteStream& writer_;
    RandomEngine engine_;
    std::int64_t maxOutputBytes_;
};

} // namespace bytrelle
