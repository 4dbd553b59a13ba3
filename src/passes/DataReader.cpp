#include "passes/DataReader.h"

#include "model/BuiltinTypes.h"
#include "model/DsManager.h"

#include <stdexcept>

namespace bytrelle {
namespace {

// Runs on scope exit, also when an error passes through.
template <typename F>
struct TOnExit {
    F f;
    ~TOnExit() { f(); }
};
template <typename F>
TOnExit(F) -> TOnExit<F>; // clang 14 does not deduce an aggregate's arguments by itself

} // namespace

TDataReader::TDataReader(TDsManager& manager) : manager_(manager) {}

TDataReader::~TDataReader() = default;

TDataReader::TType& TDataReader::Resolve(const std::string& typeName) {
    if (const auto it = typesByText_.find(&typeName); it != typesByText_.end()) return *it->second;
    const std::string& key = typeName;
    if (const auto it = types_.find(key); it != types_.end())
        return *typesByText_.emplace(&typeName, it->second.get()).first->second;
    auto type = std::make_unique<TType>();
    type->name = key;
    const auto familyOf = [](std::string_view name) {
        return IsIntType(name) ? TFamily::Int : IsShortType(name) ? TFamily::Short : TFamily::Char;
    };
    if (IsIntType(typeName) || IsCharType(typeName) || IsShortType(typeName)) {
        type->family = familyOf(typeName);
    } else if (const TDsStructDef* s = manager_.Symbols().FindStruct(typeName)) {
        type->family = TFamily::Struct;
        type->structDef = s;
    } else if (const TDsEnumDef* e = manager_.FindEnum(typeName)) {
        type->family = TFamily::Enum;
        type->name = e->Name();
        type->base = familyOf(e->BaseType());
    } else if (const TDsSetDef* s = manager_.FindSet(typeName)) {
        type->family = TFamily::Set;
        type->name = s->Name();
        type->base = familyOf(s->BaseType());
    } else {
        throw std::runtime_error("can not find type name" + key);
    }
    TType* resolved = types_.emplace(key, std::move(type)).first->second.get();
    typesByText_.emplace(&typeName, resolved);
    return *resolved;
}

// A member's type is resolved when the member is first read, so a member of an unknown type
// fails only when it is reached, after the members before it were read.
std::vector<TDataReader::TMember>& TDataReader::Members(TType& type) {
    if (!type.membersListed) {
        type.membersListed = true;
        for (const TDsTypeDef& member : type.structDef->Members)
            type.members.push_back({member.TypeName, member.Name, member.Count});
    }
    return type.members;
}

std::int32_t TDataReader::ReadData(const std::string& typeName, const std::string& fieldName,
                                   std::int32_t count) {
    return ReadItems(typeName, nullptr, fieldName, count);
}

std::int32_t TDataReader::ReadItems(const std::string& typeName, TType** cache,
                                    const std::string& fieldName, std::int32_t count) {
    BeginItems(typeName, fieldName, count);
    std::int32_t v = 0;
    if (count > 0) {
        TType* type = cache && *cache ? *cache : &Resolve(typeName);
        if (cache) *cache = type;
        v = ReadElements(*type, fieldName, count);
    }
    EndItems(count);
    return count == 1 ? v : 0;
}

std::int32_t TDataReader::ReadElements(TType& type, const std::string& fieldName,
                                       std::int32_t count) {
    std::int32_t v = 0;
    for (std::int32_t i = 0; i < count; ++i) v = ReadElement(type, fieldName, i, count);
    return v;
}

std::int32_t TDataReader::ReadElement(TType& type, const std::string& fieldName,
                                      std::int32_t index, std::int32_t count) {
    if (OnElements) OnElements(1);
    if (type.family == TFamily::Struct) {
        ReadStruct(type, fieldName, index, count);
        return 0;
    }
    return ReadValue(type, fieldName, index, count);
}

void TDataReader::ReadStruct(TType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) {
    if (structDepth_ >= kMaxStructNesting)
        throw std::runtime_error("Struct nesting too deep: " + type.name);
    ++structDepth_;
    TOnExit leave{[this] { --structDepth_; }};
    BeginStruct(type, fieldName, index, count);
    for (TMember& member : Members(type))
        ReadItems(member.typeName, &member.type, member.name, member.count);
    EndStruct();
}

} // namespace bytrelle
