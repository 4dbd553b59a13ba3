#pragma once
// A handle on one node of a result tree: its fields and its texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/NodeKind.h"
#include "result/NodeStore.h"

namespace bytrelle {

class ResultTree;

class ResultNode {
public:
    ResultNode(ResultTree& owner, NodeId id) : owner_(&owner), id_(id) {}

    NodeId Id() const { return id_; }
    ResultTree& Owner() const { return *owner_; }

    NodeKind Kind() const;
    std::int64_t StartOffset() const;
    std::int64_t EndOffset() const; // -1 while an array or struct is open
    std::int32_t Value() const;
    std::string Name() const;
    const std::string& TypeName() const; // empty for kinds 0, 1, 7 and the root

    std::int64_t Size() const; // EndOffset - StartOffset
    // A decoded field: a value shows in its tree line (see KindShowsValue).
    bool HasValue() const { return KindShowsValue(Kind()); }

    // The tree line: Name alone without a type name, else "%s %s:%s" with type name, name and
    // the value as its type shows it.
    std::string DisplayText() const;
    // "0x%X-0x%X" with StartOffset and EndOffset, upper-case digits, as wide as they need.
    std::string RangeText() const;

    void SetName(std::string_view name) const;

private:
    ResultTree* owner_;
    NodeId id_;
};

} // namespace bytrelle
