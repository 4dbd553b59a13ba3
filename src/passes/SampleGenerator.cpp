#include "passes/SampleGenerator.h"

#include "symbols/BuiltinTypes.h"
#include "result/ByteStream.h"
#include "symbols/Analysis.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace bytrelle {
namespace {

// "1 GiB", "64 MiB", "512 KiB" or "100 bytes": the largest unit that divides the size.
std::string SizeText(std::int64_t bytes) {
    for (const auto& [shift, unit] : {std::pair{30, " GiB"}, {20, " MiB"}, {10, " KiB"}})
        if (bytes > 0 && bytes % (std::int64_t{1} << shift) == 0)
            return std::to_string(bytes >> shift) + unit;
    return std::to_string(bytes) + " bytes";
}

} // namespace

SampleGenerator::SampleGenerator(const Analysis& manager, bool bigEndian, ByteStream& output,
                               std::uint32_t seed, std::int64_t maxOutputBytes)
    : manager_(manager), writer_(output), engine_(seed), maxOutputBytes_(maxOutputBytes) {
    writer_.SetBigEndian(bigEndian);
}

void SampleGenerator::Reserve(std::int64_t bytes) const {
    if (writer_.Position() + bytes > maxOutputBytes_)
        throw std::runtime_error("Sample data exceeds " + SizeText(maxOutputBytes_));
}

std::int32_t SampleGenerator::WriteRandomInt() {
    const auto x = static_cast<std::int32_t>(DrawBelow(engine_, 0x7FFFFFFF));
    const std::int32_t v = DrawBelow(engine_, 2) == 1 ? -x : x;
    WriteTyped("int", v);
    return v;
}

std::int32_t SampleGenerator::WriteRandomChar() {
    const auto x = static_cast<std::int32_t>(DrawBelow(engine_, 255));
    WriteTyped("char", x);
    return x;
}

std::int32_t SampleGenerator::WriteRandomShort() {
    const auto x = static_cast<std::int32_t>(DrawBelow(engine_, 65535));
    WriteTyped("short", x);
    return x;
}

std::int32_t SampleGenerator::WriteRandomEnum(std::string_view enumName) {
    const EnumDefinition* def = manager_.FindEnum(enumName);
    if (!def) return 0;
    const std::int32_t v = def->RandomValue(engine_);
    WriteTyped(def->BaseType(), v);
    return v;
}

std::int32_t SampleGenerator::WriteRandomSet(std::string_view setName) {
    const SetDefinition* def = manager_.FindSet(setName);
    if (!def) return 0;
    const std::int32_t v = def->RandomValue(engine_);
    WriteTyped(def->BaseType(), v);
    return v;
}

std::uint64_t SampleGenerator::DrawBits(int width) {
    const std::uint64_t low = engine_();
    return width == 4 ? low : low | (std::uint64_t{static_cast<std::uint32_t>(engine_())} << 32);
}

std::uint8_t SampleGenerator::DrawPrintable() {
    return static_cast<std::uint8_t>(0x20 + DrawBelow(engine_, 0x7F - 0x20));
}

std::uint64_t SampleGenerator::WriteRandomInt64() {
    const std::uint64_t bits = DrawBits(8);
    Reserve(8);
    writer_.WriteUInt64(bits);
    return bits;
}

// Bits with an exponent of all ones (infinities and NaNs) lose the exponent's top bit.
std::uint64_t SampleGenerator::WriteRandomFloat(int width) {
    std::uint64_t bits = DrawBits(width);
    const std::uint64_t exponent = width == 4 ? 0x7F800000u : 0x7FF0000000000000u;
    const std::uint64_t top = width == 4 ? 0x40000000u : 0x4000000000000000u;
    if ((bits & exponent) == exponent)
        bits &= ~top;
    Reserve(width);
    if (width == 4)
        writer_.WriteInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    else
        writer_.WriteUInt64(bits);
    return bits;
}

void SampleGenerator::WriteRandomString() {
    const std::uint32_t length = DrawBelow(engine_, kMaxStringCharacters + 1);
    Reserve(std::int64_t{length} + 1);
    for (std::uint32_t i = 0; i < length; ++i)
        writer_.WriteUInt8(DrawPrintable());
    writer_.WriteUInt8(0);
}

void SampleGenerator::WriteRandomText(std::int32_t length) {
    Reserve(length);
    for (std::int32_t i = 0; i < length; ++i)
        writer_.WriteUInt8(DrawPrintable());
}

void SampleGenerator::MoveTo(std::int64_t position) {
    const std::int64_t end = writer_.Size();
    if (position <= end) {
        writer_.SetPosition(position);
        return;
    }
    if (position > maxOutputBytes_)
        throw std::runtime_error("Sample data exceeds " + SizeText(maxOutputBytes_));
    static constexpr std::uint8_t kZeros[4096] = {};
    writer_.SetPosition(end);
    for (std::int64_t left = position - end; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof kZeros));
        writer_.WriteBytes(std::span(kZeros, n));
        left -= static_cast<std::int64_t>(n);
    }
}

void SampleGenerator::WriteTyped(std::string_view typeName, std::int32_t value) {
    if (IsIntType(typeName)) {
        Reserve(4);
        writer_.WriteInt32(value);
    } else if (IsShortType(typeName)) {
        Reserve(2);
        writer_.WriteUInt16(static_cast<std::uint16_t>(value));
    } else if (IsCharType(typeName)) {
        Reserve(1);
        writer_.WriteUInt8(static_cast<std::uint8_t>(value));
    }
}

} // namespace bytrelle
