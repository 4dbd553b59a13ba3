// The texts of result nodes: names formed from their parts, and the tree line with the value
// shown as the node's type shows it.
#include <charconv>

#include "model/BuiltinTypes.h"
#include "model/DsManager.h"
#include "model/TreeMgr.h"

namespace bytrelle {
namespace {

template <typename Integer>
void AppendNumber(std::string& out, Integer value) {
    // The longest 64-bit decimal takes 20 characters. to_chars writes no ending zero, so the
    // length comes from result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendIndex(std::string& out, std::int32_t index) {
    out += '[';
    AppendNumber(out, index);
    out += ']';
}

// The value text of a node with a type name.
void AppendValueText(std::string& out, TDataNodeKind kind, const std::string& typeName,
                     std::int32_t v, const TDsManager* manager) {
    const bool isUnsigned = IsUnsignedType(typeName);
    switch (kind) {
    case dnkChar:
        // The low byte alone counts: 200 shows as 200 for an unsigned type and as -56 for a signed
        // one.
        if (isUnsigned)
            AppendNumber(out, v & 255);
        else
            AppendNumber(out, static_cast<int>(static_cast<std::int8_t>(v & 255)));
        break;
    case dnkInt:
        // The same 32 bits are read either way: -1 shows as 4294967295 when the type is unsigned.
        if (isUnsigned)
            AppendNumber(out, static_cast<std::uint32_t>(v));
        else
            AppendNumber(out, v);
        break;
    case dnkShort:
        // The casts drop the upper 16 bits, so 0xFFFF shows as 65535 or as -1.
        if (isUnsigned)
            AppendNumber(out, static_cast<std::uint16_t>(v));
        else
            AppendNumber(out, static_cast<std::int16_t>(v));
        break;
    case dnkEnum:
        // Enum and set names come from the manager; without one the value text stays empty.
        if (manager != nullptr)
            out += manager->EnumValueName(typeName, v);
        break;
    case dnkSet:
        if (manager != nullptr)
            out += manager->SetValueText(typeName, v);
        break;
    // Other kinds have no value text, so their line in AppendNodeText ends with the colon.
    default:
        break;
    }
}

} // namespace

void TTreeMgr::AppendNodeName(NodeId node, std::string& out) const {
    AppendName(Record(node), out);
}

// Joins the name from string ids as the form says: with type "int", name "a" and index 3 the four
// forms give "a", "a[3]", "int a" and "int a[3]".
void TTreeMgr::AppendName(const TNodeRecord& record, std::string& out) const {
    switch (record.NameForm()) {
    case nfPlain:
        out += strings_[record.NameId];
        break;
    case nfIndexed:
        out += strings_[record.NameId];
        AppendIndex(out, record.Index);
        break;
    case nfTyped:
        out += strings_[record.TypeId];
        out += ' ';
        out += strings_[record.NameId];
        break;
    case nfTypedCounted:
        out += strings_[record.TypeId];
        out += ' ';
        out += strings_[record.NameId];
        AppendIndex(out, record.Index);
        break;
    }
}

std::string TTreeMgr::NodeName(NodeId node) const {
    std::string name;
    AppendNodeName(node, name);
    return name;
}

const std::string& TTreeMgr::NodeTypeName(NodeId node) const {
    return TypeNameOf(Record(node));
}

const std::string& TTreeMgr::TypeNameOf(const TNodeRecord& record) const {
    const TNameForm form = record.NameForm();
    // In the typed forms the type is already part of the name (see AppendName), so the string with
    // id 0 is returned instead of naming the type twice.
    return form == nfPlain || form == nfIndexed ? strings_[record.TypeId] : strings_[0];
}

void TTreeMgr::AppendNodeText(NodeId node, std::string& out) const {
    const TNodeRecord record = Record(node);
    const std::string& typeName = TypeNameOf(record);
    // Without a type name the line is the name alone, with no colon and no value.
    if (typeName.empty()) {
        AppendName(record, out);
        return;
    }
    // Type "int", name "a" and value 5 give "int a:5".
    out += typeName;
    out += ' ';
    AppendName(record, out);
    out += ':';
    AppendValueText(out, record.Kind, typeName, record.Value, manager_.get());
}

void TTreeMgr::AppendNodeValueText(NodeId node, std::string& out) const {
    const TNodeRecord record = Record(node);
    const std::string& typeName = TypeNameOf(record);
    // The same test as in AppendNodeText, so this adds exactly what that line shows behind the
    // colon.
    if (!typeName.empty())
        AppendValueText(out, record.Kind, typeName, record.Value, manager_.get());
}

std::string TTreeMgr::NodeText(NodeId node) const {
    std::string text;
    AppendNodeText(node, text);
    return text;
}

} // namespace bytrelle
