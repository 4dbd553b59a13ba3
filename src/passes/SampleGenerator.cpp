/*
 * Draws random values and writes them to the output stream under a size limit. One seeded engine
 * serves all draws, so changing their number or order changes everything generated after them.
 * Values and texts pass through Reserve before their first byte is written, while MoveTo checks
 * the limit itself before it fills a gap with zeros.
 */
#include "passes/SampleGenerator.h"

#include "passes/PassMessages.h"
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
    // Zero divides by every unit, so it is kept out and gives "0 bytes"; 1610612736 is no whole
    // GiB and gives "1536 MiB".
    for (const auto& [shift, unit] : {std::pair{30, " GiB"}, {20, " MiB"}, {10, " KiB"}})
        if (bytes > 0 && bytes % (std::int64_t{1} << shift) == 0)
            return std::to_string(bytes >> shift) + unit;
    return std::to_string(bytes) + " bytes";
}

} // namespace

SampleGenerator::SampleGenerator(const Analysis& analysis, std::endian order, ByteStream& output,
                               std::uint32_t seed, std::int64_t maxOutputBytes)
    : analysis_(analysis), writer_(output), order_(order), engine_(seed),
      maxOutputBytes_(maxOutputBytes) {}

void SampleGenerator::Reserve(std::int64_t bytes) const {
    // Counts from the position, not the size, so overwriting earlier bytes is not charged twice.
    // With a limit of 100 at position 96, 4 bytes pass and 5 throw.
    if (writer_.Position() + bytes > maxOutputBytes_)
        throw EvaluationError(MessageCode::SampleDataTooLarge, {SizeText(maxOutputBytes_)});
}

std::uint64_t SampleGenerator::WriteRandom(const BuiltinType& type) {
    const std::uint64_t bits = type.Sample(engine_);
    Reserve(type.Width);
    writer_.WriteUnsigned(bits, type.Width, order_);
    return bits;
}

std::int32_t SampleGenerator::WriteRandomEnum(std::string_view enumName) {
    const EnumDefinition* def = analysis_.FindEnum(enumName);
    // An unknown name draws and writes nothing and gives 0.
    if (!def) return 0;
    const std::int32_t v = def->RandomValue(engine_);
    WriteTyped(def->BaseType(), v);
    return v;
}

std::int32_t SampleGenerator::WriteRandomSet(std::string_view setName) {
    const SetDefinition* def = analysis_.FindSet(setName);
    if (!def) return 0;
    const std::int32_t v = def->RandomValue(engine_);
    WriteTyped(def->BaseType(), v);
    return v;
}

std::uint8_t SampleGenerator::DrawPrintable() {
    return static_cast<std::uint8_t>(0x20 + DrawBelow(engine_, 0x7F - 0x20));
}

void SampleGenerator::WriteRandomString() {
    const std::uint32_t length = DrawBelow(engine_, kMaxStringCharacters + 1);
    // The extra byte is the terminator; reserving the whole string first means none is left half
    // written.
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
        throw EvaluationError(MessageCode::SampleDataTooLarge, {SizeText(maxOutputBytes_)});
    static constexpr std::uint8_t kZeros[4096] = {};
    // The position may lie before the end, where the zeros would overwrite data. Going from size
    // 10 to 10000 appends 4096, 4096 and 1798 zeros.
    writer_.SetPosition(end);
    for (std::int64_t left = position - end; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof kZeros));
        writer_.WriteBytes(std::span(kZeros, n));
        left -= static_cast<std::int64_t>(n);
    }
}

void SampleGenerator::WriteTyped(std::string_view typeName, std::int32_t value) {
    if (const BuiltinType* type = FindBuiltinType(typeName)) {
        Reserve(type->Width);
        writer_.WriteUnsigned(static_cast<std::uint32_t>(value), type->Width, order_);
    }
}

} // namespace bytrelle
