/*
 * Answers by asking owner_ for the record or text under id_ on each call, so changes to the node
 * show at once.
 */
#include "model/ResultNode.h"

#include <cstdio>

#include "model/ResultTree.h"

namespace bytrelle {

NodeKind ResultNode::Kind() const {
    return owner_->Record(id_).Kind;
}

std::int32_t ResultNode::StartOffset() const {
    return owner_->Record(id_).StartOffset;
}

std::int32_t ResultNode::EndOffset() const {
    return owner_->Record(id_).EndOffset;
}

std::int32_t ResultNode::Value() const {
    return owner_->Record(id_).Value;
}

std::string ResultNode::Name() const {
    return owner_->NodeName(id_);
}

const std::string& ResultNode::TypeName() const {
    return owner_->NodeTypeName(id_);
}

std::int32_t ResultNode::Size() const {
    // Unsigned subtraction wraps instead of overflowing: a node still open, with end -1 and start
    // 16, gives -17.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(EndOffset()) -
                                     static_cast<std::uint32_t>(StartOffset()));
}

std::string ResultNode::DisplayText() const {
    return owner_->NodeText(id_);
}

std::string ResultNode::RangeText() const {
    // Two 32-bit numbers need at most 21 characters and the ending zero; 16 and 32 give
    // "0x10-0x20".
    char text[32];
    std::snprintf(text, sizeof text, "0x%X-0x%X", static_cast<unsigned>(StartOffset()),
                  static_cast<unsigned>(EndOffset()));
    return text;
}

// Const because the change is made in the tree, not in this handle.
void ResultNode::SetName(std::string_view name) const {
    owner_->SetNodeName(id_, name);
}

} // namespace bytrelle
