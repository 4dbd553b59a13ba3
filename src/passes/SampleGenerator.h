#pragma once
// Writes random values of script types into the output stream of "Generate Sample Data".
// One engine, seeded once per generation, serves every draw, so fields are independent and a
// seed repeats a generation byte for byte.
#include "symbols/RandomEngine.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace bytrelle {

class ByteStream;
class Analysis;
struct BuiltinType;

class SampleGenerator {
public:
    // Sample data may not grow past this; a script that would is stopped.
    static constexpr std::int64_t kMaxOutputBytes = std::int64_t{1} << 30;

    SampleGenerator(const Analysis& analysis, std::endian order, ByteStream& output,
                   std::uint32_t seed, std::int64_t maxOutputBytes = kMaxOutputBytes);

    // A random value of a built-in type of fixed width (its Sample); returns its bits.
    std::uint64_t WriteRandom(const BuiltinType& type);
    std::int32_t WriteRandomEnum(std::string_view enumName);
    std::int32_t WriteRandomSet(std::string_view setName);
    // 0 to kMaxStringCharacters printable ASCII characters and their zero byte.
    void WriteRandomString();
    // length printable ASCII characters.
    void WriteRandomText(std::int32_t length);

    static constexpr std::uint32_t kMaxStringCharacters = 16;
    // The value in the width of the built-in type named; nothing for any other type name.
    void WriteTyped(std::string_view typeName, std::int32_t value);
    // Moves the write position; moving past the end writes zero bytes up to the position.
    void MoveTo(std::int64_t position);

private:
    void Reserve(std::int64_t bytes) const;
    std::uint8_t DrawPrintable();

    const Analysis& analysis_;
    ByteStream& writer_;
    std::endian order_;
    RandomEngine engine_;
    std::int64_t maxOutputBytes_;
};

} // namespace bytrelle
