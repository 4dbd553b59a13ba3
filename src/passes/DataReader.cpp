#include "passes/DataReader.h"

#include "passes/PassMessages.h"
#include "symbols/Analysis.h"
#include "symbols/BuiltinTypes.h"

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

// The name of the built-in type whose items are one field of text.
constexpr std::string_view kTextTypeName = [] {
    for (const BuiltinType& type : kBuiltinTypes)
        if (type.Kind == NodeKind::Text) return type.Name;
    return std::string_view();
}();

// An enum's or set's base type; a base the parser had to make up reads as one byte, as it always
// did.
const BuiltinType* BaseType(std::string_view name) {
    const BuiltinType* type = FindBuiltinType(name);
    return type != nullptr ? type : FindBuiltinType("uchar");
}

} // namespace

bool DataReader::IsWide(const ResolvedType& type) {
    return type.kind != NodeKind::Enum && type.kind != NodeKind::Set && type.builtin != nullptr &&
           type.builtin->Home == ValueHome::Bytes;
}

// A 64-bit integer gives its value when it fits in 32 bits: int64 from INT32_MIN to
// INT32_MAX, uint64 up to 0xFFFFFFFF as the 32-bit pattern (as uint gives it).
ItemValue DataReader::WideValue(const ResolvedType& type, std::uint64_t bits) {
    if (type.builtin->Codec != &kIntegerCodec)
        return {0, ItemValue::Form::NotInteger};
    if (!type.builtin->Signed)
        return bits <= 0xFFFFFFFFu ? ItemValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)))
                                   : ItemValue(0, ItemValue::Form::TooWide);
    const auto v = static_cast<std::int64_t>(bits);
    return v >= INT32_MIN && v <= INT32_MAX ? ItemValue(static_cast<std::int32_t>(v))
                                            : ItemValue(0, ItemValue::Form::TooWide);
}

DataReader::DataReader(Analysis& analysis) : analysis_(analysis) {}

DataReader::~DataReader() = default;

DataReader::ResolvedType& DataReader::Resolve(const std::string& typeName) {
    if (const auto it = typesByText_.find(&typeName); it != typesByText_.end()) return *it->second;
    const std::string& key = typeName;
    if (const auto it = types_.find(key); it != types_.end())
        return *typesByText_.emplace(&typeName, it->second.get()).first->second;
    auto type = std::make_unique<ResolvedType>();
    type->name = key;
    const BuiltinType* builtin = FindBuiltinType(typeName);
    if (builtin != nullptr && builtin->Origin == TypeOrigin::Reserved) {
        type->kind = builtin->Kind;
        type->builtin = builtin;
    } else if (const StructDefinition* s = analysis_.Symbols().FindStruct(typeName)) {
        type->kind = NodeKind::Struct;
        type->structDef = s;
    } else if (const EnumDefinition* e = analysis_.FindEnum(typeName)) {
        type->kind = NodeKind::Enum;
        type->name = e->Name();
        type->builtin = BaseType(e->BaseType());
    } else if (const SetDefinition* s = analysis_.FindSet(typeName)) {
        type->kind = NodeKind::Set;
        type->name = s->Name();
        type->builtin = BaseType(s->BaseType());
    } else if (builtin != nullptr) {
        type->kind = builtin->Kind;
        type->builtin = builtin;
    } else {
        throw EvaluationError(MessageCode::UnknownTypeName, {key});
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
    if (count > 0 && (known ? known->kind == NodeKind::Text : typeName == kTextTypeName)) {
        ResolvedType& type = Resolve(typeName, cache);
        if (type.kind == NodeKind::Text) {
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
        else if (IsWide(type) && type.builtin->Codec != &kIntegerCodec)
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
    if (type.kind == NodeKind::Struct) {
        ReadStruct(type, fieldName, index, count);
        return 0;
    }
    if (IsWide(type)) return WideValue(type, ReadWide(type, fieldName, index, count));
    return ReadValue(type, fieldName, index, count);
}

void DataReader::ReadStruct(ResolvedType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) {
    if (structDepth_ >= kMaxStructNesting)
        throw EvaluationError(MessageCode::StructNestingTooDeep, {type.name});
    ++structDepth_;
    OnExit leave{[this] { --structDepth_; }};
    BeginStruct(type, fieldName, index, count);
    for (ResolvedMember& member : Members(type))
        ReadItems(member.typeName, &member.type, member.name, member.count);
    EndStruct();
}

} // namespace bytrelle
