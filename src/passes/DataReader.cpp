#include "passes/DataReader.h"

#include "model/BuiltinTypes.h"
#include "model/ByteStream.h"
#include "model/DsManager.h"
#include "model/Messages.h"
#include "model/TreeMgr.h"
#include "passes/DataGenerator.h"

#include <algorithm>
#include <array>
#include <limits>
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

namespace {

// The node kind of an element of a type that is not a struct.
template <typename Family>
TDataNodeKind KindOf(Family family) {
    switch (family) {
    case Family::Int: return dnkInt;
    case Family::Char: return dnkChar;
    case Family::Short: return dnkShort;
    case Family::Enum: return dnkEnum;
    default: return dnkSet;
    }
}

} // namespace

TDataReader::TDataReader(TDsManager& manager, TDataGenerator* generator)
    : manager_(manager), tree_(manager.TreeMgr()), data_(manager.DataStream()),
      generator_(generator) {}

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

std::uint32_t TDataReader::TypeId(TType& type) {
    if (type.typeId == kNotInterned) type.typeId = tree_->InternName(type.name);
    return type.typeId;
}

std::uint32_t TDataReader::NameId(const std::string& name) {
    const auto it = nameIds_.find(&name);
    if (it != nameIds_.end()) return it->second;
    return nameIds_.emplace(&name, tree_->InternName(name)).first->second;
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
    const bool generating = manager_.GenerateMode();
    if (!generating) data_->SetBigEndian(manager_.IsBigEndian());
    const bool isArray = count > 1 && !generating;
    if (isArray) tree_->BeginArray(NameId(typeName), NameId(fieldName), count);
    std::int32_t v = 0;
    if (count > 0) {
        TType* type = cache && *cache ? *cache : &Resolve(typeName);
        if (cache) *cache = type;
        if (isArray && type->family != TFamily::Struct && tree_->PackArrays())
            ReadPacked(*type, fieldName, count);
        else
            for (std::int32_t i = 0; i < count; ++i) v = ReadElement(*type, fieldName, i, count);
    }
    if (isArray) tree_->EndArray();
    return count == 1 ? v : 0;
}

// Result nodes keep 32-bit offsets: a field that ends beyond them stops the evaluation rather
// than showing a wrong range.
std::int32_t TDataReader::TreeOffset(std::int64_t position) {
    if (position > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error("Data beyond 2 GiB can not be shown in the result tree");
    return static_cast<std::int32_t>(position);
}

std::int32_t TDataReader::ReadElement(TType& type, const std::string& fieldName,
                                      std::int32_t index, std::int32_t count) {
    if (OnElements) OnElements(1);
    if (type.family == TFamily::Struct) {
        ReadStruct(type, fieldName, index, count);
        return 0;
    }
    if (manager_.GenerateMode()) return GenerateElement(type);
    const std::int32_t start = TreeOffset(data_->Position());
    const bool stored = type.family == TFamily::Enum || type.family == TFamily::Set;
    const std::int32_t v = ReadStored(stored ? type.base : type.family);
    const std::int32_t end = TreeOffset(data_->Position());
    tree_->AddLeaf(TypeId(type), NameId(fieldName), KindOf(type.family), end, start, index, count,
                   v);
    return v;
}

// Reads a chunk of elements at a time straight into the tree. A read past the end keeps the
// whole elements before it and raises the error the element's own read would.
void TDataReader::ReadPacked(TType& type, const std::string& fieldName, std::int32_t count) {
    const bool stored = type.family == TFamily::Enum || type.family == TFamily::Set;
    const TFamily family = stored ? type.base : type.family;
    TPackedElements elements;
    elements.TypeId = TypeId(type);
    elements.NameId = NameId(fieldName);
    elements.Kind = KindOf(type.family);
    elements.Width = family == TFamily::Int ? 4 : family == TFamily::Short ? 2 : 1;
    elements.BigEndian = data_->BigEndian();
    std::array<std::uint8_t, kPackedChunk * 4> buffer;
    for (std::int32_t done = 0; done < count;) {
        const std::int32_t n = std::min(count - done, kPackedChunk);
        if (OnElements) OnElements(n);
        const std::int64_t start = data_->Position();
        const std::size_t wanted = static_cast<std::size_t>(n) * elements.Width;
        const std::size_t got = data_->ReadBytes(buffer.data(), wanted);
        const std::size_t whole = got - got % elements.Width;
        TreeOffset(start + static_cast<std::int64_t>(whole));
        elements.StartOffset = static_cast<std::int32_t>(start);
        elements.FirstIndex = done;
        tree_->AddPackedElements(elements, std::span<const std::uint8_t>(buffer.data(), whole));
        if (got < wanted)
            throw EStreamError(messages::kStreamReadError,
                               start + static_cast<std::int64_t>(whole));
        done += n;
    }
}

std::int32_t TDataReader::ReadStored(TFamily family) {
    switch (family) {
    case TFamily::Int: return data_->ReadInt32();
    case TFamily::Short: return static_cast<std::int16_t>(data_->ReadUInt16());
    default: return data_->ReadUInt8();
    }
}

std::int32_t TDataReader::GenerateElement(const TType& type) {
    TDataGenerator* generator = generator_;
    if (!generator) throw std::logic_error("sample data generation without a generator");
    switch (type.family) {
    case TFamily::Int: return generator->WriteRandomInt();
    case TFamily::Char: return generator->WriteRandomChar();
    case TFamily::Short: return static_cast<std::int16_t>(generator->WriteRandomShort());
    case TFamily::Enum: return generator->WriteRandomEnum(type.name);
    default: return generator->WriteRandomSet(type.name);
    }
}

void TDataReader::ReadStruct(TType& type, const std::string& fieldName, std::int32_t index,
                             std::int32_t count) {
    if (structDepth_ >= kMaxStructNesting)
        throw std::runtime_error("Struct nesting too deep: " + type.name);
    ++structDepth_;
    TOnExit leave{[this] { --structDepth_; }};
    const bool generating = manager_.GenerateMode();
    if (!generating) tree_->BeginStruct(TypeId(type), NameId(fieldName), index, count);
    for (TMember& member : Members(type))
        ReadItems(member.typeName, &member.type, member.name, member.count);
    if (!generating) tree_->EndStruct();
}

} // namespace bytrelle
