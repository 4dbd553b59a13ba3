// The inspector items of a result node, and the edits that write a new value into the data.
#include "session/NodeInspector.h"

#include "hex/HexMessages.h"
#include "symbols/BuiltinTypes.h"
#include "result/ResultNode.h"
#include "symbols/Analysis.h"
#include "result/Inspector.h"
#include "symbols/IntegerLiterals.h"
#include "symbols/Messages.h"
#include "result/ResultTree.h"
#include "session/DataSession.h"
#include "session/FieldInput.h"

#include <cstdio>
#include <stdexcept>

namespace bytrelle {
namespace {

// v in upper-case hexadecimal with at least two digits per byte of the node's built-in type,
// else 8 (enums and sets); a negative v gives 8.
std::string HexText(const ResultNode& node, std::int32_t v) {
    const BuiltinType* type = BuiltinTypeOfKind(node.Kind(), {});
    const int digits = type != nullptr ? 2 * type->Width : 8;
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(v));
    return text;
}

// The built-in type the new value is written as: the node's own, or its enum's or set's base
// type; nullptr when the script that made the node is gone.
const BuiltinType* WriteType(const Analysis* analysis, const ResultNode& node) {
    switch (node.Kind()) {
    case NodeKind::Enum: {
        const EnumDefinition* def = analysis ? analysis->FindEnum(node.TypeName()) : nullptr;
        return def ? FindBuiltinType(def->BaseType()) : nullptr;
    }
    case NodeKind::Set: {
        const SetDefinition* def = analysis ? analysis->FindSet(node.TypeName()) : nullptr;
        return def ? FindBuiltinType(def->BaseType()) : nullptr;
    }
    default: return BuiltinTypeOfKind(node.Kind(), node.TypeName());
    }
}

// The integer the user's value stands for; raises for text that is not 1 to 8 hex digits.
std::int32_t NewValue(const Analysis* analysis, const ResultNode& node,
                      const InspectorValue& value) {
    switch (node.Kind()) {
    case NodeKind::Enum:
        return analysis ? analysis->EnumItemValue(node.TypeName(), std::get<int>(value)) : 0;
    case NodeKind::Set:
        return analysis ? analysis->SetValueFromNames(node.TypeName(),
                                                    std::get<std::vector<std::string>>(value))
                       : 0;
    default: {
        std::uint32_t n = 0;
        if (!TryParseHexDigits(std::get<std::string>(value), 8, n))
            throw std::invalid_argument("not hexadecimal");
        return static_cast<std::int32_t>(n);
    }
    }
}

InspectorValue CurrentValue(const Analysis* analysis, const ResultNode& node) {
    switch (node.Kind()) {
    case NodeKind::Enum:
        return analysis ? analysis->EnumValueIndex(node.TypeName(), node.Value()) : 0;
    case NodeKind::Set:
        return analysis ? analysis->SetValueToNames(node.TypeName(), node.Value())
                       : std::vector<std::string>();
    default: return HexText(node, node.Value());
    }
}

// Writes value at the node's start in the type's width and the byte order the node was read
// in; nothing without a type. Returns the value as the bytes now hold it, read back as
// decoding reads it (a value wider than the field is cut).
std::int32_t WriteBytes(DataSession& session, const ResultNode& node, const BuiltinType* type,
                        std::int32_t value) {
    if (type == nullptr)
        return value;
    const std::endian order = node.Owner().Record(node.Id()).ByteOrder();
    std::uint8_t bytes[8];
    StoreUnsigned(static_cast<std::uint32_t>(value), type->Width, order, bytes);
    if (node.StartOffset() < 0)
        throw std::out_of_range(hexmsg::kInvalidSelectionStart);
    session.Document().WriteValue(static_cast<std::uint64_t>(node.StartOffset()),
                                  std::span<const std::uint8_t>(bytes, type->Width));
    session.Document().SetModified(true);
    return type->ValueOf(type->Load(bytes, order));
}

// A field that reads its bytes gets the bytes of the user's text, when they differ.
void EditFieldBytes(DataSession& session, const ResultNode& node, const std::string& text) {
    const ResultTree& tree = node.Owner();
    const std::vector<std::uint8_t> bytes = FieldInputBytes(tree, node.Id(), text);
    std::vector<std::uint8_t> old(bytes.size());
    old.resize(tree.ReadFieldBytes(tree.Record(node.Id()), old.size(), old.data()));
    if (old == bytes)
        return;
    if (node.StartOffset() < 0)
        throw std::out_of_range(hexmsg::kInvalidSelectionStart);
    session.Document().WriteValue(static_cast<std::uint64_t>(node.StartOffset()), bytes);
    session.Document().SetModified(true);
    node.Owner().SetNodeValue(node.Id(), 0);
}

void EditValue(DataSession& session, const ResultNode& node, const InspectorValue& value) {
    if (KindReadsBytes(node.Kind())) {
        EditFieldBytes(session, node, std::get<std::string>(value));
        return;
    }
    std::int32_t n = 0;
    try {
        n = NewValue(session.Analysis(), node, value);
        if (n == node.Value())
            return;
        n = WriteBytes(session, node, WriteType(session.Analysis(), node), n);
    } catch (const std::exception&) {
        throw std::runtime_error(std::string(SymbolMessage(MessageCode::InvalidHexData)));
    }
    node.Owner().SetNodeValue(node.Id(), n);
}

InspectorItem MakeItem(DataSession& session, const ResultNode& node) {
    InspectorItem item;
    item.Name = node.Name();
    const Analysis* analysis = session.Analysis();
    const std::string& typeName = node.TypeName();
    if (node.Kind() == NodeKind::Enum) {
        item.Editor = InspectorEditor::DropDown;
        item.Enum = analysis ? analysis->EnumDescriptor(typeName) : nullptr;
        if (!item.Enum)
            item.Enum = std::make_shared<const EnumDescriptor>(EnumDescriptor{typeName, {}});
    } else if (node.Kind() == NodeKind::Set) {
        item.Editor = InspectorEditor::CheckList;
        item.Set = analysis ? analysis->SetDescriptor(typeName) : nullptr;
        if (!item.Set)
            item.Set = std::make_shared<const SetDescriptor>(
                SetDescriptor{typeName, std::make_shared<const EnumDescriptor>()});
    }
    // The callbacks hold the node by id; once the tree's ids change they do nothing.
    ResultTree* owner = &node.Owner();
    const NodeId id = node.Id();
    const std::uint64_t generation = owner->Generation();
    item.GetValue = [&session, owner, id, generation]() -> InspectorValue {
        if (owner->Generation() != generation)
            return std::string();
        if (KindReadsBytes(owner->Record(id).Kind))
            return FieldInputText(*owner, id);
        return CurrentValue(session.Analysis(), owner->Node(id));
    };
    item.SetValue = [&session, owner, id, generation](const InspectorValue& value) {
        if (owner->Generation() == generation)
            EditValue(session, owner->Node(id), value);
    };
    return item;
}

void AddItems(DataSession& session, const ResultNode& node, Inspector& inspector) {
    ResultTree& owner = node.Owner();
    if (node.Kind() == NodeKind::Struct) {
        for (NodeId child = owner.FirstChild(node.Id()); child != kNoNode;
             child = owner.NextSibling(child))
            if (KindShowsValue(owner.Record(child).Kind))
                inspector.AddItem(MakeItem(session, owner.Node(child)));
    } else if (node.HasValue()) {
        inspector.AddItem(MakeItem(session, node));
    }
}

} // namespace

void FillNodeInspector(DataSession& session, NodeId node, Inspector& inspector) {
    AddItems(session, session.Tree().Node(node), inspector);
    inspector.ExpandCategory();
}

} // namespace bytrelle
