#include "passes/DataReader.h"

#include "symbols/BuiltinTypes.h"
#include "symbols/Analysis.h"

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

std::int32_t DataReader::ReadData(const std::string& typeName, const std::string& fieldName,
                                   std::int32_t count) {
    return ReadItems(typeName, nullptr, fieldName, count);
}

std::int32_t DataReader::ReadItems(const std::string& typeName, ResolvedType** cache,
                                    const std::string& fieldName, std::int32_t count) {
    BeginItems(typeName, fieldName, count);
    std::int32_t v = 0;
    if (count > 0) {
        ResolvedType* type = cache && *cache ? *cache : &Resolve(typeName);
        if (cache) *cache = type;
        v = ReadElements(*type, fieldName, count);
    }
    EndItems(count);
    return count == 1 ? v : 0;
}

std::int32_t DataReader::ReadElements(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t count) {
    std::int32_t v = 0;
    for (std::int32_t i = 0; i < count; ++i) v = ReadElement(type, fieldName, i, count);
    return v;
}

std::int32_t DataReader::ReadElement(ResolvedType& type, const std::string& fieldName,
                                      std::int32_t index, std::int32_t count) {
    if (OnElements) OnElements(1);
    if (type.family == Family::Struct) {
        ReadStruct(type, fieldName, index, count);
        return 0;
    }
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
