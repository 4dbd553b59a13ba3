/*
 * Shows items as lines under one category, with their editors in column 1, and carries edits back
 * to the items. Lines come from AddItem and go together in ClearItems. An edit from any editor
 * ends in Commit, which calls the item's SetValue and then shows all values again. Two members
 * keep this circle from feeding itself: showing_ marks check changes the widget makes, and
 * generation_ tells handlers and commits that the items they began with are gone.
 */
#include "ui/dataeditor/InspectorWidget.h"

#include "ui/common/UserInterface.h"

#include "ui/dataeditor/DataEditorMessages.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>

namespace bytrelle {

namespace {

// Each check line keeps its literal under this role, and both directions of the value match on it
// rather than on the caption.
constexpr int kLiteralRole = Qt::UserRole;

// The names a and b give "[a,b]", and an empty list gives "[]".
QString JoinNames(const std::vector<std::string>& names) {
    QStringList list;
    for (const auto& name : names)
        list << QString::fromStdString(name);
    return "[" + list.join(",") + "]";
}

} // namespace

InspectorWidget::InspectorWidget(UserInterface& ui, QWidget* parent)
    : QTreeWidget(parent), ui_(ui), category_(new QTreeWidgetItem(this)) {
    setColumnCount(2);
    setHeaderHidden(true);
    setSortingEnabled(false);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    // Editing goes through the item widgets and check boxes only; the text in column 1 is a copy
    // of the value and must not be edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    setStyleSheet("QTreeView::item { height: 16px; }");
    category_->setText(0, editormsg::kInspectorCategory);
    category_->setFirstColumnSpanned(true);
    category_->setFlags(Qt::ItemIsEnabled);
    // The signal comes for every changed line, including texts set by this class, so OnItemChanged
    // has to sort out the user's check marks.
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* line) { OnItemChanged(line); });
}

InspectorWidget::~InspectorWidget() = default;

void InspectorWidget::ClearItems() {
    // Raised before the lines go, so a signal an editor sends while it is being removed commits
    // nothing: a handler made at generation 3 now finds 4.
    ++generation_;
    items_.clear();
    // Editors of removed lines are deleted later, so an editor whose own signal led here
    // survives its handler.
    for (QTreeWidgetItem* line : category_->takeChildren())
        delete line;
}

// The handlers capture the item's position. It stays right because items are only appended until
// ClearItems empties the list and makes the captured generation stale.
void InspectorWidget::AddItem(InspectorItem item) {
    const int i = static_cast<int>(items_.size());
    auto* line = new QTreeWidgetItem(category_);
    line->setText(0, QString::fromStdString(item.Name));
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The item is moved away here, so the code below reads it through the stored entry.
    items_.push_back({std::move(item), line});
    const InspectorItem& added = items_.back().Item;
    const std::uint64_t generation = generation_;
    switch (added.Editor) {
    case InspectorEditor::Text: {
        auto* editor = new QLineEdit;
        editor->setFrame(false);
        connect(editor, &QLineEdit::editingFinished, this, [this, i, editor, generation] {
            // editingFinished also comes when the field merely loses the focus. Only typed text
            // sets the modified mark, so passing through a field writes nothing.
            if (generation == generation_ && editor->isModified())
                Commit(i, editor->text().toStdString());
        });
        setItemWidget(line, 1, editor);
        break;
    }
    case InspectorEditor::DropDown: {
        auto* editor = new QComboBox;
        if (added.Enum)
            for (const auto& literal : added.Enum->Literals)
                editor->addItem(QString::fromStdString(literal));
        // activated comes only from the user's choice and not from setCurrentIndex, so showing a
        // value cannot start a commit.
        connect(editor, &QComboBox::activated, this, [this, i, generation](int index) {
            if (generation == generation_)
                Commit(i, index);
        });
        setItemWidget(line, 1, editor);
        break;
    }
    case InspectorEditor::CheckList:
        showing_ = true; // building the check list is no edit
        // Without a set type the line gets no check boxes, but ShowValue still writes the names in
        // column 1.
        if (added.Set && added.Set->Elements)
            for (const auto& literal : added.Set->Elements->Literals) {
                auto* check = new QTreeWidgetItem(line);
                check->setText(0, QString::fromStdString(literal));
                check->setData(0, kLiteralRole, QString::fromStdString(literal));
                check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                // The state must be set once even though nothing is checked yet: an item without a
                // check state shows no box.
                check->setCheckState(0, Qt::Unchecked);
            }
        showing_ = false;
        break;
    }
    ShowValue(i);
}

void InspectorWidget::ExpandCategory() { category_->setExpanded(true); }

QString InspectorWidget::ItemName(int i) const {
    return QString::fromStdString(items_.at(static_cast<std::size_t>(i)).Item.Name);
}

QString InspectorWidget::ItemText(int i) const {
    const Entry& entry = items_.at(static_cast<std::size_t>(i));
    // This is the copy ShowValue keeps in column 1, so text typed but not yet committed is not in
    // it. An index out of range throws.
    return entry.Line->text(1);
}

void InspectorWidget::EditItem(int i, const InspectorValue& value) { Commit(i, value); }

// The value must hold the type that belongs to the editor: a string for text, an int for a
// drop-down, a list of names for a check list; std::get throws on another type.
void InspectorWidget::ShowValue(int i) {
    const Entry& entry = items_.at(static_cast<std::size_t>(i));
    if (!entry.Item.GetValue)
        return;
    // The getter runs before showing_ is set, so if it throws the flag is not left on.
    const InspectorValue value = entry.Item.GetValue();
    showing_ = true;
    switch (entry.Item.Editor) {
    case InspectorEditor::Text: {
        const QString text = QString::fromStdString(std::get<std::string>(value));
        entry.Line->setText(1, text);
        if (auto* editor = qobject_cast<QLineEdit*>(itemWidget(entry.Line, 1))) {
            editor->setText(text);
            editor->setModified(false);
        }
        break;
    }
    case InspectorEditor::DropDown: {
        const int index = std::get<int>(value);
        auto* editor = qobject_cast<QComboBox*>(itemWidget(entry.Line, 1));
        if (editor != nullptr)
            editor->setCurrentIndex(index);
        // An index of -1 selects nothing in the combo box and leaves the column text empty.
        entry.Line->setText(1, editor != nullptr && index >= 0 ? editor->itemText(index) : QString());
        break;
    }
    case InspectorEditor::CheckList: {
        const auto& names = std::get<std::vector<std::string>>(value);
        for (int c = 0; c < entry.Line->childCount(); ++c) {
            QTreeWidgetItem* check = entry.Line->child(c);
            const auto literal = check->data(0, kLiteralRole).toString().toStdString();
            // Names are matched whole. With the boxes a and b and the value {a, x}, only a is
            // checked, while the column text still reads "[a,x]".
            const bool on = std::find(names.begin(), names.end(), literal) != names.end();
            check->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        }
        entry.Line->setText(1, JoinNames(names));
        break;
    }
    }
    showing_ = false;
}

void InspectorWidget::ShowValues() {
    for (int i = 0; i < ItemCount(); ++i)
        ShowValue(i);
}

// Runs one edit from start to end. An index outside the list is ignored, and an exception from the
// callback goes to the error box.
void InspectorWidget::Commit(int i, const InspectorValue& value) {
    if (i < 0 || i >= ItemCount())
        return;
    const std::uint64_t generation = generation_;
    // The callback may lead to a new selection and new items: keep it alive while it runs.
    const auto setValue = items_[static_cast<std::size_t>(i)].Item.SetValue;
    try {
        if (setValue)
            setValue(value);
    } catch (const std::exception& e) {
        ui_.ShowError(e.what());
    }
    // If the callback replaced the items, the new ones have already shown their values in AddItem.
    // Otherwise all items are shown, since one edit can change what others read, and a failed edit
    // must give way to the present value.
    if (generation == generation_)
        ShowValues();
}

void InspectorWidget::OnItemChanged(QTreeWidgetItem* line) {
    QTreeWidgetItem* owner = line != nullptr ? line->parent() : nullptr;
    // Item lines have the category as parent and the category has none, so only the check boxes
    // below an item line get past this test.
    if (showing_ || owner == nullptr || owner == category_)
        return;
    for (int i = 0; i < ItemCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].Line != owner)
            continue;
        // A click commits the whole set, not the one name: with a and c checked among a, b and c
        // the value is {a, c}, in the order of the boxes.
        std::vector<std::string> checked;
        for (int c = 0; c < owner->childCount(); ++c)
            if (owner->child(c)->checkState(0) == Qt::Checked)
                checked.push_back(owner->child(c)->data(0, kLiteralRole).toString().toStdString());
        Commit(i, checked);
        // The commit may have cleared the items and deleted owner, so neither may be touched after
        // it.
        return;
    }
}

} // namespace bytrelle
