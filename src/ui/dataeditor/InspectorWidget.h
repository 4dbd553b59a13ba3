#pragma once
// The data editor's property inspector: one category "Data Editor" whose items are the values
// of the selected result node, each with its editor: a line of text, a drop-down of enum item
// names or a check list of set item names. The widget only shows the items' values and
// forwards the user's edits to the items' set callbacks; afterwards every item shows its value
// anew (an edit that failed shows the old value again, and its error goes to the user
// interface the widget was given).
#include "result/Inspector.h"

#include <QTreeWidget>

#include <vector>

namespace bytrelle {

class UserInterface;

class InspectorWidget : public QTreeWidget, public Inspector {
    Q_OBJECT
public:
    explicit InspectorWidget(UserInterface& ui, QWidget* parent = nullptr);
    ~InspectorWidget() override;

    // Inspector
    void ClearItems() override;
    void AddItem(InspectorItem item) override;
    void ExpandCategory() override;

    QTreeWidgetItem* Category() const { return category_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    QString ItemName(int i) const;
    // The text the item's editor shows: the text, the chosen item name, or the checked names
    // in brackets.
    QString ItemText(int i) const;
    // Edits item i as the user would through its editor.
    void EditItem(int i, const InspectorValue& value);
    // Shows every item's value as it is now (after the bytes changed).
    void ShowValues();

private:
    struct Entry {
        InspectorItem Item;
        QTreeWidgetItem* Line = nullptr;
    };

    void ShowValue(int i);
    void Commit(int i, const InspectorValue& value);
    void OnItemChanged(QTreeWidgetItem* line);

    UserInterface& ui_;
    QTreeWidgetItem* category_;
    std::vector<Entry> items_;
    std::uint64_t generation_ = 0;
    bool showing_ = false;
};

} // namespace bytrelle
