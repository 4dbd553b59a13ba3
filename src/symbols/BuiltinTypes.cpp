/*
 * Turns the raw bits of built-in number types into text and back, and draws random sample values
 * for them. Bits travel in a 64-bit integer whatever the type's width, with a narrower value in
 * the low bits. The parsers report bad or oversized text through the status of ParsedNumber
 * instead of throwing, and the samplers take their randomness from the engine passed in.
 */
#include "symbols/BuiltinTypes.h"

#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bytrelle {
namespace {

// The cast drops anything above 32 bits, which SampleBits64 relies on when it joins two draws.
std::uint64_t SampleBits32(RandomEngine& engine) { return static_cast<std::uint32_t>(engine()); }

ParsedNumber Parsed(std::uint64_t bits) { return {ParsedNumber::Status::Ok, bits}; }
constexpr ParsedNumber kNotANumber{ParsedNumber::Status::NotANumber, 0};
constexpr ParsedNumber kOutOfRange{ParsedNumber::Status::OutOfRange, 0};

// A decimal number in t (whole) as a double. Beyond the largest double it is out of range;
// below the smallest it rounds to zero or the nearest subnormal, as a compiler rounds a literal.
ParsedNumber ParseDouble(std::string_view t) {
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || end != t.data() + t.size() || error == std::errc::invalid_argument)
        return kNotANumber;
    if (error == std::errc())
        return Parsed(std::bit_cast<std::uint64_t>(value));
    // Out of range: from_chars leaves the value as it was, so tell overflow from underflow by
    // a wider reading, or by the exponent's sign where even that overflows.
    long double wide = 0;
    // Where long double has the wider range, 1e400 is read here and found too large, while 1e-400
    // becomes zero in the cast to double.
    if (std::from_chars(t.data(), t.data() + t.size(), wide).ec == std::errc()) {
        if (std::fabs(wide) > std::numeric_limits<double>::max()) return kOutOfRange;
        return Parsed(std::bit_cast<std::uint64_t>(static_cast<double>(wide)));
    }
    const auto exponent = t.find_first_of("eE");
    // Reached when the wider reading fails too: 1e5000 has no minus after the e and is out of
    // range, while -1e-5000 becomes -0.0.
    if (exponent == std::string_view::npos || t.substr(exponent + 1).find('-') != 0)
        return kOutOfRange;
    return Parsed(std::bit_cast<std::uint64_t>(t.starts_with('-') ? -0.0 : 0.0));
}

} // namespace

// Bits above the type's width do not affect the text: in one byte, FF prints as -1 when signed and
// 255 when unsigned.
void AppendIntegerText(const BuiltinType& type, std::uint64_t bits, std::string& out) {
    if (type.Signed)
        AppendNumber(out, SignExtended(bits, type.Width));
    else
        AppendNumber(out, bits & type.Mask());
}

ParsedNumber ParseInteger(const BuiltinType& type, std::string_view text) {
    std::string_view t = Trimmed(text);
    const bool negative = t.starts_with('-');
    if (negative || t.starts_with('+')) t.remove_prefix(1);
    int base = 10;
    // from_chars accepts no 0x prefix, even in base 16, so it is removed by hand. The digits are a
    // magnitude and not a bit pattern: 0xFF does not fit a signed byte.
    if (t.starts_with("0x") || t.starts_with("0X")) {
        base = 16;
        t.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
    // Tested before the range, so an overlong number with trailing letters is reported as not a
    // number.
    if (t.empty() || end != t.data() + t.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return kNotANumber;
    // A signed type reaches one further below zero than above: with a highest value of 127, -128
    // passes and -129 does not. An unsigned type accepts -0 but no other negative.
    const std::uint64_t lowestMagnitude = type.Signed ? type.Highest() + 1 : 0;
    if (error != std::errc() || magnitude > (negative ? lowestMagnitude : type.Highest()))
        return kOutOfRange;
    // Unsigned subtraction wraps to two's complement without overflow, and the mask cuts it to the
    // width: -2 in one byte becomes FE.
    return Parsed((negative ? std::uint64_t{0} - magnitude : magnitude) & type.Mask());
}

void AppendFloatText(const BuiltinType& type, std::uint64_t bits, std::string& out) {
    if (type.Width == 4)
        AppendNumber(out, std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    else
        AppendNumber(out, std::bit_cast<double>(bits));
}

ParsedNumber ParseFloat(const BuiltinType& type, std::string_view text) {
    const ParsedNumber parsed = ParseDouble(Trimmed(text));
    if (parsed.Result != ParsedNumber::Status::Ok || type.Width == 8) return parsed;
    const double value = std::bit_cast<double>(parsed.Bits);
    const auto single = static_cast<float>(value);
    // 1e39 is finite as a double but infinite as a float, so it is out of range. An infinity the
    // user typed passes, because value itself is not finite.
    if (std::isfinite(value) && !std::isfinite(single)) return kOutOfRange;
    return Parsed(std::bit_cast<std::uint32_t>(single));
}

std::uint64_t SampleInt(RandomEngine& engine) {
    const auto x = static_cast<std::int32_t>(DrawBelow(engine, 0x7FFFFFFF));
    const std::int32_t v = DrawBelow(engine, 2) == 1 ? -x : x;
    // Going through uint32_t keeps the upper half zero; converting -1 straight to 64 bits would
    // set it.
    return static_cast<std::uint32_t>(v);
}

std::uint64_t SampleByte(RandomEngine& engine) { return DrawBelow(engine, 255); }

std::uint64_t SampleShort(RandomEngine& engine) { return DrawBelow(engine, 65535); }

std::uint64_t SampleInt24(RandomEngine& engine) { return DrawBelow(engine, 0x1000000); }


std::uint64_t SampleBits64(RandomEngine& engine) {
    // Drawn in its own statement because the operands of | have no fixed evaluation order; the
    // same engine state must give the same value.
    const std::uint64_t low = SampleBits32(engine);
    return low | (SampleBits32(engine) << 32);
}

// Bits with an exponent of all ones (infinities and NaNs) lose the exponent's top bit.
std::uint64_t SampleFloat(RandomEngine& engine) {
    const std::uint64_t bits = SampleBits32(engine);
    // Infinity, 7F800000, becomes 3F800000, which is 1.0; sign and fraction are kept.
    return (bits & 0x7F800000u) == 0x7F800000u ? bits & ~std::uint64_t{0x40000000u} : bits;
}

std::uint64_t SampleDouble(RandomEngine& engine) {
    constexpr std::uint64_t kExponent = 0x7FF0000000000000u;
    const std::uint64_t bits = SampleBits64(engine);
    // The same step for doubles: 7FF8000000000000, a NaN, becomes 3FF8000000000000, which is 1.5.
    return (bits & kExponent) == kExponent ? bits & ~std::uint64_t{0x4000000000000000u} : bits;
}

} // namespace bytrelle
