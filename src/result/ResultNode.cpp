/*
 * Answers questions about one node by passing its id to the owning tree on every call; nothing is
 * cached, so a handle is only good while its id still names the same node.
 */
#include "result/ResultNode.h"

#include <cstdio>

#include "result/ResultTree.h"

namespace bytrelle {
namespace {

// An offset as an unsigned number; the end -1 of an open node shows as 0xFFFFFFFF.
unsigned long long RangeNumber(std::int64_t offset) {
    return offset == -1 ? 0xFFFFFFFFull : static_cast<unsigned long long>(offset);
}

} // namespace

NodeKind ResultNode::Kind() const {
    return owner_->Record(id_).Kind;
}

std::int64_t ResultNode::StartOffset() const {
    return owner_->Record(id_).StartOffset();
}

std::int64_t ResultNode::EndOffset() const {
    return owner_->Record(id_).EndOffset();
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

std::int64_t ResultNode::Size() const {
    // Subtracting as unsigned keeps extreme offsets from overflowing a signed type; an end of -1
    // with start 16 gives -17.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(EndOffset()) -
                                     static_cast<std::uint64_t>(StartOffset()));
}

std::string ResultNode::DisplayText() const {
    return owner_->NodeText(id_);
}

std::string ResultNode::RangeText() const {
    char text[48];
    // Two 16-digit numbers with prefixes, dash and terminator take 38 bytes, so the buffer always
    // suffices.
    std::snprintf(text, sizeof text, "0x%llX-0x%llX", RangeNumber(StartOffset()),
                  RangeNumber(EndOffset()));
    return text;
}

void ResultNode::SetName(std::string_view name) const {
    // Naming a packed element first turns its whole run into stored records, with ids unchanged.
    owner_->SetNodeName(id_, name);
}

} // namespace bytrelle
