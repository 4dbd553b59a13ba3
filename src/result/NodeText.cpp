// The texts of result nodes: names formed from their parts, and the tree line with the value
// shown as the node's type shows it.
#include <algorithm>
#include <charconv>
#include <vector>

#include "base/NumberText.h"
#include "hex/ByteSource.h"
#include "symbols/Analysis.h"
#include "symbols/BuiltinTypes.h"
#include "result/FieldText.h"
#include "result/ResultTree.h"

namespace bytrelle {
namespace {

void AppendIndex(std::string& out, std::int32_t index) {
    out += '[';
    AppendNumber(out, index);
    out += ']';
}

// The value text of a node that keeps its value: a built-in type's number, an enum's item, a
// set's items.
void AppendValueText(std::string& out, NodeKind kind, const std::string& typeName,
                     std::int32_t v, const Analysis* analysis) {
    // Item names come from the analysis; without one, enum and set values add no text.
    if (kind == NodeKind::Enum) {
        if (analysis != nullptr)
            out += analysis->EnumValueName(typeName, v);
    } else if (kind == NodeKind::Set) {
        if (analysis != nullptr)
            out += analysis->SetValueText(typeName, v);
    } else if (const BuiltinType* type = BuiltinTypeOfKind(kind, typeName)) {
        // The codec takes the raw bits, so a negative value is passed on as its two's complement
        // pattern.
        type->Codec->AppendText(*type, static_cast<std::uint32_t>(v), out);
    }
}

} // namespace

// Reads at most limit bytes from the start of the field and returns how many the source delivered.
// The destination must have room for limit bytes. An end of -1, as an open node has, gives no
// positive size and so reads nothing.
std::size_t ResultTree::ReadFieldBytes(const NodeRecord& record, std::size_t limit,
                                       std::uint8_t* destination) const {
    const std::int64_t start = record.StartOffset();
    const std::int64_t size = record.EndOffset() - start;
    const IByteSource* bytes = ValueBytes();
    if (bytes == nullptr || start < 0 || size <= 0)
        return 0;
    // The smaller size is picked in 64 bits before narrowing, so a huge field cannot wrap to a
    // small count.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size), limit));
    return bytes->Read(static_cast<std::uint64_t>(start), n, destination);
}

// Numbers of bytes that are missing (the data became shorter) read as zeros; text shows the
// bytes that are there.
void ResultTree::AppendReadValueText(const NodeRecord& record, const std::string& typeName,
                                     std::string& out) const {
    const BuiltinType* type = BuiltinTypeOfKind(record.Kind, typeName);
    if (type != nullptr && type->Codec != nullptr) {
        // Eight bytes bound the width of a type that comes this way. The count read is not needed,
        // as the buffer starts zeroed.
        std::uint8_t bytes[8] = {};
        ReadFieldBytes(record, type->Width, bytes);
        type->Codec->AppendText(*type, type->Load(bytes, record.ByteOrder()), out);
        return;
    }
    // One byte more than is shown tells a text that just fits from one that goes on.
    std::vector<std::uint8_t> bytes(kShownTextBytes + 1);
    std::size_t n = ReadFieldBytes(record, bytes.size(), bytes.data());
    // The search stops at the bytes really read. A string of exactly kShownTextBytes characters
    // has its zero in the extra byte, so n ends equal to the limit and no dots follow; without a
    // zero there, n stays one above it and the text is cut.
    if (record.Kind == NodeKind::String) // up to its terminator
        n = static_cast<std::size_t>(std::find(bytes.begin(), bytes.begin() + n, 0) - bytes.begin());
    const bool cut = n > kShownTextBytes;
    AppendQuotedText(out, std::span<const std::uint8_t>(bytes.data(), std::min(n, kShownTextBytes)));
    if (cut)
        out += "...";
}

void ResultTree::AppendValueOf(const NodeRecord& record, const std::string& typeName,
                               std::string& out) const {
    // Which source holds the value depends on the kind alone: the data's bytes, or the record's
    // Value.
    if (KindReadsBytes(record.Kind))
        AppendReadValueText(record, typeName, out);
    else
        AppendValueText(out, record.Kind, typeName, record.Value, analysis_);
}

void ResultTree::AppendNodeName(NodeId node, std::string& out) const {
    AppendName(Record(node), out);
}

void ResultTree::AppendName(const NodeRecord& record, std::string& out) const {
    // The form is masked to two bits, so these four cases are all it can be. With type part "T",
    // name "f" and index 3 they give "f", "f[3]", "T f" and "T f[3]".
    switch (record.NameForm()) {
    case NameForm::Plain:
        out += strings_[record.NameId];
        break;
    case NameForm::Indexed:
        out += strings_[record.NameId];
        AppendIndex(out, record.Index);
        break;
    case NameForm::Typed:
        out += strings_[record.TypeId];
        out += ' ';
        out += strings_[record.NameId];
        break;
    case NameForm::TypedCounted:
        out += strings_[record.TypeId];
        out += ' ';
        out += strings_[record.NameId];
        AppendIndex(out, record.Index);
        break;
    }
}

std::string ResultTree::NodeName(NodeId node) const {
    std::string name;
    AppendNodeName(node, name);
    return name;
}

const std::string& ResultTree::NodeTypeName(NodeId node) const {
    return TypeNameOf(Record(node));
}

const std::string& ResultTree::TypeNameOf(const NodeRecord& record) const {
    // In the typed forms TypeId is already part of the name, so returning it here would show it
    // twice. They get string 0 instead, and callers test the result for being empty.
    const NameForm form = record.NameForm();
    return form == NameForm::Plain || form == NameForm::Indexed ? strings_[record.TypeId]
                                                                : strings_[0];
}

void ResultTree::AppendNodeText(NodeId node, std::string& out) const {
    const NodeRecord record = Record(node);
    const std::string& typeName = TypeNameOf(record);
    // Without a type name the line is the bare name, with neither colon nor value.
    if (typeName.empty()) {
        AppendName(record, out);
        return;
    }
    // Type "int", name "$f", index 3 and value 7 give "int $f[3]:7".
    out += typeName;
    out += ' ';
    AppendName(record, out);
    out += ':';
    AppendValueOf(record, typeName, out);
}

void ResultTree::AppendNodeValueText(NodeId node, std::string& out) const {
    const NodeRecord record = Record(node);
    // Uses the same test as AppendNodeText, so a node has value text here only if its line has a
    // value part.
    const std::string& typeName = TypeNameOf(record);
    if (!typeName.empty())
        AppendValueOf(record, typeName, out);
}

std::string ResultTree::NodeText(NodeId node) const {
    std::string text;
    AppendNodeText(node, text);
    return text;
}

} // namespace bytrelle
