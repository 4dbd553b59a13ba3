#pragma once
// The built-in types of DataScript, one row each. Whatever reads, writes, shows, exports,
// edits, generates or highlights a built-in type takes what it knows of it from this table:
// adding a type is adding a row.
//
// Names compare exactly: "Int" or "UINT" are user type names. The types of the language as it
// was first defined are reserved words; the further ones name their type only where the script
// declares no struct, enum or set of the same name.
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/ByteOrder.h"
#include "symbols/NodeKind.h"
#include "symbols/RandomEngine.h"

namespace bytrelle {

// Where a decoded field's value lives.
enum class ValueHome : std::uint8_t {
    Record, // a 32-bit value kept in the field's node, the value expressions see
    Bytes,  // nowhere but the field's bytes, read whenever it is shown
};

enum class TypeOrigin : std::uint8_t {
    Reserved, // a reserved word of the language
    Extended, // a name that a declaration of the script takes over
};

// A number the user typed, as the bits of a type's value, or why it is none.
struct ParsedNumber {
    enum class Status : std::uint8_t { Ok, NotANumber, OutOfRange };
    Status Result = Status::NotANumber;
    std::uint64_t Bits = 0;
};

struct BuiltinType;

// The 32-bit value of a field kept in its node, from the unsigned number in its width bytes
// (see BuiltinType::ValueSigned).
constexpr std::int32_t RecordValueOf(std::uint64_t bits, std::size_t width, bool valueSigned) {
    const std::uint64_t value =
        valueSigned ? static_cast<std::uint64_t>(SignExtended(bits, width)) : bits & WidthMask(width);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// How the values of a type of fixed width are shown and typed in.
struct TypeCodec {
    // Appends the value whose Width bytes, loaded as an unsigned number, are bits.
    void (*AppendText)(const BuiltinType& type, std::uint64_t bits, std::string& out);
    // The value of a decimal (or 0x hexadecimal, for integers) text, blanks around it allowed.
    ParsedNumber (*Parse)(const BuiltinType& type, std::string_view text);
};

void AppendIntegerText(const BuiltinType& type, std::uint64_t bits, std::string& out);
ParsedNumber ParseInteger(const BuiltinType& type, std::string_view text);
void AppendFloatText(const BuiltinType& type, std::uint64_t bits, std::string& out);
ParsedNumber ParseFloat(const BuiltinType& type, std::string_view text);

inline constexpr TypeCodec kIntegerCodec{AppendIntegerText, ParseInteger};
inline constexpr TypeCodec kFloatCodec{AppendFloatText, ParseFloat};

// Random values: the bits to store (the low Width bytes count).
std::uint64_t SampleInt(RandomEngine& engine);   // -2^31+1 to 2^31-1, each sign as likely
std::uint64_t SampleByte(RandomEngine& engine);  // 0 to 254
std::uint64_t SampleShort(RandomEngine& engine); // 0 to 65534
std::uint64_t SampleInt24(RandomEngine& engine); // any 24 bits
std::uint64_t SampleBits64(RandomEngine& engine);
std::uint64_t SampleFloat(RandomEngine& engine);  // finite: no exponent of all ones
std::uint64_t SampleDouble(RandomEngine& engine); // finite

struct BuiltinType {
    std::string_view Name;
    // The data inspector's caption for the type ("uint32"); empty when it shows no row for it.
    std::string_view SizedName;
    // Bytes of one value; 0 for text, whose length the data or the script gives.
    std::uint8_t Width;
    // Shown as a two's complement number.
    bool Signed;
    // The 32-bit value of a field kept in its node sign-extends its bytes (false where the value
    // stays in the bytes). The language reads every char as 0 to 255 and every short as -32768
    // to 32767, whichever its sign.
    bool ValueSigned;
    ValueHome Home;
    NodeKind Kind;
    // Arrays of it are kept as packed runs (see PackedRuns.h).
    bool Packable;
    TypeOrigin Origin;
    // Values of fixed width: their texts and the user's input; nullptr for text.
    const TypeCodec* Codec;
    // A random value of fixed width; nullptr for text, which the generator writes itself.
    std::uint64_t (*Sample)(RandomEngine& engine);

    // The unsigned number in the type's bytes.
    std::uint64_t Load(std::span<const std::uint8_t> bytes, std::endian order) const {
        return LoadUnsigned(bytes, Width, order);
    }
    // The 32-bit value of a field of the type kept in its node (see ValueSigned).
    std::int32_t ValueOf(std::uint64_t bits) const { return RecordValueOf(bits, Width, ValueSigned); }
    // The range of an integer type.
    std::int64_t Lowest() const { return Signed ? -static_cast<std::int64_t>(Mask() >> 1) - 1 : 0; }
    std::uint64_t Highest() const { return Signed ? Mask() >> 1 : Mask(); }
    // Bits of the type's bytes: Width bytes of ones.
    std::uint64_t Mask() const { return WidthMask(Width); }
};

// clang-format off
inline constexpr BuiltinType kBuiltinTypes[] = {
//   name      sized     width signed valueSigned home            kind              packable origin                codec          sample
    {"char",   "int8",   1, true,  false, ValueHome::Record, NodeKind::Char,   true,  TypeOrigin::Reserved, &kIntegerCodec, SampleByte},
    {"uchar",  "uint8",  1, false, false, ValueHome::Record, NodeKind::Char,   true,  TypeOrigin::Reserved, &kIntegerCodec, SampleByte},
    {"short",  "int16",  2, true,  true,  ValueHome::Record, NodeKind::Short,  true,  TypeOrigin::Reserved, &kIntegerCodec, SampleShort},
    {"ushort", "uint16", 2, false, true,  ValueHome::Record, NodeKind::Short,  true,  TypeOrigin::Reserved, &kIntegerCodec, SampleShort},
    {"int24",  "int24",  3, true,  true,  ValueHome::Record, NodeKind::Int24,  true,  TypeOrigin::Extended, &kIntegerCodec, SampleInt24},
    {"uint24", "uint24", 3, false, false, ValueHome::Record, NodeKind::Int24,  true,  TypeOrigin::Extended, &kIntegerCodec, SampleInt24},
    {"int",    "int32",  4, true,  true,  ValueHome::Record, NodeKind::Int,    true,  TypeOrigin::Reserved, &kIntegerCodec, SampleInt},
    {"uint",   "uint32", 4, false, true,  ValueHome::Record, NodeKind::Int,    true,  TypeOrigin::Reserved, &kIntegerCodec, SampleInt},
    {"int64",  "int64",  8, true,  false, ValueHome::Bytes,  NodeKind::Int64,  true,  TypeOrigin::Extended, &kIntegerCodec, SampleBits64},
    {"uint64", "uint64", 8, false, false, ValueHome::Bytes,  NodeKind::Int64,  true,  TypeOrigin::Extended, &kIntegerCodec, SampleBits64},
    {"float",  "float",  4, true,  false, ValueHome::Bytes,  NodeKind::Float,  true,  TypeOrigin::Extended, &kFloatCodec,   SampleFloat},
    {"double", "double", 8, true,  false, ValueHome::Bytes,  NodeKind::Double, true,  TypeOrigin::Extended, &kFloatCodec,   SampleDouble},
    {"string", "",       0, false, false, ValueHome::Bytes,  NodeKind::String, false, TypeOrigin::Extended, nullptr,        nullptr},
    {"text",   "",       0, false, false, ValueHome::Bytes,  NodeKind::Text,   false, TypeOrigin::Extended, nullptr,        nullptr},
};
// clang-format on

// The row of the name, or nullptr.
constexpr const BuiltinType* FindBuiltinType(std::string_view name) {
    for (const BuiltinType& type : kBuiltinTypes)
        if (type.Name == name) return &type;
    return nullptr;
}

// The row of a node of this kind and type name: the one of that name, else the first of the
// kind (an enum's or set's node has its own type name); nullptr for kinds of no built-in type.
constexpr const BuiltinType* BuiltinTypeOfKind(NodeKind kind, std::string_view name) {
    const BuiltinType* first = nullptr;
    for (const BuiltinType& type : kBuiltinTypes) {
        if (type.Kind != kind) continue;
        if (type.Name == name) return &type;
        if (first == nullptr) first = &type;
    }
    return first;
}

// --- What a node of each kind holds ------------------------------------------------------------

namespace detail {
struct KindFacts {
    bool HasValue = false;   // a 32-bit value in the record
    bool ReadsBytes = false; // a value read from the field's bytes
};
inline constexpr auto kKindFacts = [] {
    std::array<KindFacts, kNodeKindCount> facts{};
    facts[static_cast<std::size_t>(NodeKind::Enum)].HasValue = true;
    facts[static_cast<std::size_t>(NodeKind::Set)].HasValue = true;
    for (const BuiltinType& type : kBuiltinTypes) {
        KindFacts& kind = facts[static_cast<std::size_t>(type.Kind)];
        (type.Home == ValueHome::Record ? kind.HasValue : kind.ReadsBytes) = true;
    }
    return facts;
}();
} // namespace detail

// What a node of the kind holds; nothing for kinds beyond the table.
constexpr detail::KindFacts FactsOf(NodeKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kNodeKindCount ? detail::kKindFacts[index] : detail::KindFacts{};
}

// Kinds that keep a 32-bit value in their record: enums, sets and the types of ValueHome::Record.
constexpr bool KindHasValue(NodeKind kind) { return FactsOf(kind).HasValue; }

// Kinds that keep no value: it is read from their bytes whenever it is shown.
constexpr bool KindReadsBytes(NodeKind kind) { return FactsOf(kind).ReadsBytes; }

// The kinds of decoded fields: those that show a value.
constexpr bool KindShowsValue(NodeKind kind) { return KindHasValue(kind) || KindReadsBytes(kind); }

} // namespace bytrelle
