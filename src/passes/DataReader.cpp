#include "passes/DataReader.h"

#include "symbols/BuiltinTypes.h"
#include "symbols/Analysis.h"

#include <cstdint>
#include <stdexcept>

namespace bytrelle {
namespace {

// Runs on scope exit, also when an error passes through.
template <typename F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <typename F>
OnExit(F) -> OnExit<F>; // clang 14 does not deduce an aggregate's arguments by itself

} // namespace

DataReader::Family DataReader::ExtendedFamily(ExtendedType type) {
    switch (type) {
    case ExtendedType::Int64: return Family::Int64;
    case ExtendedType::Float: return Family::Float;
    case ExtendedType::Double: return Family::Double;
    case ExtendedType::String: return Family::String;
    default: return Family::Text;
    }
}

// A 64-bit integer gives its value when it fits in 32 bits: int64 from INT32_MIN to
// INT32_MAX, uint64 up to 0xFFFFFFFF as the 32-bit pattern (as uint gives it).
ItemValue DataReader::WideValue(const ResolvedType& type, std::uint64_t bits) {
    if (type.family != Family::Int64)
        return {0, ItemValue::Form::NotInteger};
    if (type.name == "uint64")
        return bits <= 0xFFFFFFFFu ? ItemValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)))
                                   : ItemValue(0, ItemValue::Form::TooWide);
    const auto v = static_cast<std::int64_t>(bits);
    return v >= INT32_MIN && v <= INT32_MAX ? ItemValue(static_cast<std::int32_t>(v))
                                            : ItemValue(0, ItemValue::Form::TooWide);
}

DataReader::DataReader(Analysis& manager) : manager_(manager) {}

DataReader::~DataReader() = default;

DataReader::ResolvedType& DataReader::Resolve(const std::string& typeName) {
    if (const auto it = typesByText_.find(&typeName); it != typesByText_.end()) return *it->second;
    const std::string& key = typeName;
    if (const auto it = types_.find(key); it != types_.end())
        return *typesByText_.emplace(&typeName, it->second.get()).first->second;
    auto type = std::make_unique<ResolvedType>();
    type->name = key;
    const auto familyOf = [](std::string_view name) {
        return IsIntType(name) ? Family::Int : IsShortType(name) ? Family::Short : Family::Char;
    };
    if (IsIntType(typeName) || IsCharType(typeName) || IsShortType(typeName)) {
        type->family = familyOf(typeName);
    } else if (const StructDefinition* s = manager_.Symbols().FindStruct(typeName)) {
        type->family = Family::Struct;
        type->structDef = s;
    } else if (const EnumDefinition* e = manager_.FindEnum(typeName)) {
        type->family = Family::Enum;
        type->name = e->Name();
        type->base = familyOf(e->BaseType());
    } else if (const SetDefinition* s = manager_.FindSet(typeName)) {
        type->family = Family::Set;
        type->name = s->Name();
        type->base = familyOf(s->BaseType());
    } else if (const ExtendedType extended = ExtendedTypeOf(typeName);
               extended != ExtendedType::None) {
        type->family = ExtendedFamily(extended);
    } else {
        throw std::runtime_error("can not find type name" + key);
    }
    ResolvedType* resolved = types_.emplace(key, std::move(type)).first->second.get();
    typesByText_.emplace(&typeName, resolved);
    return *resolved;
}

// A member's type is resolved when the member is first read, so a member of an unknown type
// fails only when it is reached, after the members before it were read.
std::vector<DataReader::ResolvedMember>& DataReader::Members(ResolvedType& type) {
    if (!type.membersListed) {
        type.membersListed = true;
        for (const TypedDeclaration& member : type.structDef->Members)
            type.members.push_back({member.TypeName, member.Name, member.Count});
    }
    return type.members;
}

ItemValue DataReader::ReadData(const std::string& typeName, const std::string& fieldName,
                                std::int32_t count) {
    return ReadItems(typeName, nullptr, fieldName, count);
}

DataReader::ResolvedType& DataReader::Resolve(const std::string& typeName, ResolvedType** cache) {
    ResolvedType* type = cache && *cache ? *cache : &Resolve(typeName);
    if (cache) *cache = type;
    return *type;
}

// A "text" item is one field, not an array: its type is resolved before anything else is
// done (the name "text" always resolves: to a declared type, or to text).
ItemValue DataReader::ReadItems(const std::string& typeName, ResolvedType** cache,
                                 const std::string& fieldName, std::int32_t count) {
    const ResolvedType* known = cache ? *cache : nullptr;
    if (count > 0 && (known ? known->family == Family::Text : typeName == "text")) {
        ResolvedType& type = Resolve(typeName, cache);
        if (type.family == Family::Text) {
            if (OnElements) OnElements(1);
            ReadText(type, fieldName, count);
            return {0, ItemValue::Form::NotInteger};
        }
    }
    BeginItems(typeName, fieldName, count);
    ItemValue v;
    if (count > 0) {
        ResolvedType& type = Resolve(typeName, cache);
        const ItemValue last = ReadElements(type, fieldName, count);
        if (count == 1)
            v = last;
        else if (IsWide(type.family) && type.family != Family::Int64)
            v = {0, ItemValue::Form::NotInteger};
    }
    EndItems(count);
    return v;
}

ItemValue DataReader::ReadElements(ResolvedType& type, const std::string& fieldName,
                                    std::int32_t count) {
    ItemValue v;
    for (std::int32_t i = 0; i < count; ++i) v = ReadElement(type, fieldName, i, count);
    return v;
}

ItemValue DataReader::ReadElement(ResolvedType& type, const std::string& fieldName,
                                   std::int32_t index, std::int32_t count) {
    if (OnElements) OnElements(1);
    if (type.family == Family::Struct) {
        ReadStruct(type, fieldName, index, count);
        return 0;
    }
    if (IsWide(type.family)) return WideValue(type, ReadWide(type, fieldName, index, count));
    return ReadValue(type, fieldName, index, count);
}

void DataReader::ReadStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) {
    if (structDepth_ >= kMaxStructNesting)
        throw std::runtime_error("Struct nesting too deep: " + type.name);
    ++structDepth_;
    OnExit leave{[this] { --structDepth_; }};
    BeginStruct(type, fieldName, index, count);
    for (ResolvedMember& member : Members(type))
        ReadItems(member.typeName, &member.type, member.name, member.count);
    EndStruct();
}

} // namespace bytrelle
