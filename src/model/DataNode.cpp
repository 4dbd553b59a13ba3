/*
 * Reads one result node through its owner and id; nothing is cached, so each call asks the owner
 * again.
 */
#include "model/DataNode.h"

#include <cstdio>

#include "model/TreeMgr.h"

namespace bytrelle {

TDataNodeKind TDataNode::Kind() const {
    return owner_->Record(id_).Kind;
}

std::int32_t TDataNode::StartOffset() const {
    return owner_->Record(id_).StartOffset;
}

std::int32_t TDataNode::EndOffset() const {
    return owner_->Record(id_).EndOffset;
}

std::int32_t TDataNode::Value() const {
    return owner_->Record(id_).Value;
}

std::string TDataNode::Name() const {
    return owner_->NodeName(id_);
}

const std::string& TDataNode::TypeName() const {
    return owner_->NodeTypeName(id_);
}

// Unsigned subtraction wraps where signed would overflow: start 0x7FFFFFFF and end 0x80000001 give
// 2.
std::int32_t TDataNode::Size() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(EndOffset()) -
                                     static_cast<std::uint32_t>(StartOffset()));
}

std::string TDataNode::DisplayText() const {
    return owner_->NodeText(id_);
}

// Negative offsets print as their 32-bit pattern, -1 as 0xFFFFFFFF.
std::string TDataNode::RangeText() const {
    char text[32];
    std::snprintf(text, sizeof text, "0x%X-0x%X", static_cast<unsigned>(StartOffset()),
                  static_cast<unsigned>(EndOffset()));
    return text;
}

// Const because it changes the owner's data, not this handle.
void TDataNode::SetName(std::string_view name) const {
    owner_->SetNodeName(id_, name);
}

} // namespace bytrelle
