/*
 * Keeps the tree's focus and the hex selection in step, using held_ as the guard against echoes.
 * Both Follow methods do nothing while it is set and set it through Holding while they move the
 * other side. FillInspector gives each item's edit the same guard.
 */
#include "ui/dataeditor/SelectionLink.h"

#include "result/Inspector.h"
#include "session/DataSession.h"
#include "session/NodeInspector.h"
#include "ui/dataeditor/ResultTreeView.h"

namespace bytrelle {

namespace {

// Passes the items on with each edit wrapped in the hold.
class HoldingInspector : public Inspector {
public:
    HoldingInspector(Inspector& target, std::function<void(const std::function<void()>&)> hold)
        : target_(target), hold_(std::move(hold)) {}
    void ClearItems() override { target_.ClearItems(); }
    void ExpandCategory() override { target_.ExpandCategory(); }
    void AddItem(InspectorItem item) override {
        // The lambda owns its copy of the hold and the original edit, because the item may be used
        // after this wrapper, a local of FillInspector, is gone. The hold still refers to the
        // SelectionLink, which must outlive the items.
        item.SetValue = [hold = hold_, edit = std::move(item.SetValue)](const InspectorValue& value) {
            hold([&] { edit(value); });
        };
        target_.AddItem(std::move(item));
    }

private:
    Inspector& target_;
    std::function<void(const std::function<void()>&)> hold_;
};

} // namespace

void SelectionLink::Holding(const std::function<void()>& fn) {
    // Puts back the earlier value, not plain false, so a nested call does not end the outer hold.
    // As a destructor it also runs when fn throws.
    struct Restore {
        bool& held;
        bool before;
        ~Restore() { held = before; }
    } restore{held_, held_};
    held_ = true;
    fn();
}

void SelectionLink::FollowHexSelection() {
    if (held_)
        return;
    Holding([this] {
        const HexDocument& document = session_.Document();
        const NodeId node = session_.Tree().FindInnermostNode(document.SelectionStart(), document.SelectionEnd());
        if (node != kNoNode)
            tree_.FocusNode(node);
    });
}

void SelectionLink::FollowFocusedNode(NodeId node) {
    if (node != kNoNode && !held_)
        Holding([this, node] { ShowNodeInHex(node); });
}

void SelectionLink::ShowNodeInHex(NodeId node) {
    const ResultNode data = session_.Tree().Node(node);
    HexDocument& document = session_.Document();
    if (data.EndOffset() > data.StartOffset()) {
        document.SetSelectionStart(data.StartOffset());
        // The node's end is exclusive and the selection's end inclusive: a node from 16 to 20
        // selects 16 to 19.
        document.SetSelectionEnd(data.EndOffset() - 1);
    } else if (data.StartOffset() >= 0) {
        document.SetCaretOffset(data.StartOffset());
    }
}

void SelectionLink::FillInspector(NodeId node, Inspector& inspector) {
    HoldingInspector holding(inspector, [this](const std::function<void()>& edit) { Holding(edit); });
    FillNodeInspector(session_, node, holding);
}

} // namespace bytrelle
