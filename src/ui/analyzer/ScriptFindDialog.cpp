/*
 * Builds the search dialog and, on top of it, the replace dialog, whose constructor adds one more
 * row to the grid the base has laid out. The getters and setters go straight to the controls, so
 * the widgets themselves hold the options. Confirming passes through accept, which moves the
 * current text to the top of its history list before the dialog closes; cancelling leaves the
 * lists as they were. A history travels as one string and is cut to its limit when read out.
 */
#include "ui/analyzer/ScriptFindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bytrelle {
namespace {

constexpr int kHistoryEntries = 10;

QCheckBox* Box(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* HistoryCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Enter must not add entries by itself; PromoteToTop does that on accept.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(280);
    return combo;
}

} // namespace

ScriptFindDialog::ScriptFindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Search Text"));
    auto* layout = new QVBoxLayout(this);
    rows_ = new QGridLayout;
    searchTextBox_ = HistoryCombo(QStringLiteral("searchText"), this);
    auto* label = new QLabel(QStringLiteral("&Search for:"), this);
    // The buddy takes the focus when the label's Alt+S mnemonic is pressed.
    label->setBuddy(searchTextBox_);
    rows_->addWidget(label, 0, 0);
    rows_->addWidget(searchTextBox_, 0, 1);
    layout->addLayout(rows_);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    caseSensitiveBox_ = Box(QStringLiteral("caseSensitive"), QStringLiteral("C&ase sensitivity"), options);
    wholeWordsBox_ = Box(QStringLiteral("wholeWords"), QStringLiteral("&Whole words only"), options);
    fromCaretBox_ = Box(QStringLiteral("fromCaret"), QStringLiteral("Search from &caret"), options);
    selectedOnlyBox_ = Box(QStringLiteral("selectedOnly"), QStringLiteral("&Selected text only"), options);
    regularExpressionBox_ = Box(QStringLiteral("regularExpression"), QStringLiteral("&Regular expression"), options);
    for (QCheckBox* box : {caseSensitiveBox_, wholeWordsBox_, fromCaretBox_,
                           selectedOnlyBox_, regularExpressionBox_})
        optionsLayout->addWidget(box);

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("rgSearchDirection"));
    auto* directionLayout = new QVBoxLayout(direction);
    forward_ = new QRadioButton(QStringLiteral("&Forward"), direction);
    backward_ = new QRadioButton(QStringLiteral("&Backward"), direction);
    // Radio buttons with one parent exclude each other, so checking one here or in SetBackwards
    // clears the other.
    forward_->setChecked(true);
    directionLayout->addWidget(forward_);
    directionLayout->addWidget(backward_);

    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    layout->addLayout(groups);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // accept is virtual, so this connection also reaches the overrides that update the histories.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool ScriptFindDialog::Backwards() const { return backward_->isChecked(); }
void ScriptFindDialog::SetBackwards(bool value) { (value ? backward_ : forward_)->setChecked(true); }
bool ScriptFindDialog::CaseSensitive() const { return caseSensitiveBox_->isChecked(); }
void ScriptFindDialog::SetCaseSensitive(bool value) { caseSensitiveBox_->setChecked(value); }
bool ScriptFindDialog::WholeWords() const { return wholeWordsBox_->isChecked(); }
void ScriptFindDialog::SetWholeWords(bool value) { wholeWordsBox_->setChecked(value); }
bool ScriptFindDialog::FromCaret() const { return fromCaretBox_->isChecked(); }
void ScriptFindDialog::SetFromCaret(bool value) { fromCaretBox_->setChecked(value); }
bool ScriptFindDialog::SelectedOnly() const { return selectedOnlyBox_->isChecked(); }
void ScriptFindDialog::SetSelectedOnly(bool value) { selectedOnlyBox_->setChecked(value); }
bool ScriptFindDialog::RegularExpression() const { return regularExpressionBox_->isChecked(); }
QString ScriptFindDialog::SearchFor() const { return searchTextBox_->currentText(); }
void ScriptFindDialog::SetSearchFor(const QString& text) { searchTextBox_->setCurrentText(text); }
QString ScriptFindDialog::SearchHistory() const { return History(searchTextBox_); }
void ScriptFindDialog::SetSearchHistory(const QString& history) { SetHistory(searchTextBox_, history); }

QString ScriptFindDialog::History(const QComboBox* combo) {
    QStringList entries;
    // Entries past the tenth stay in the list but are left out of the string, so 12 entries give
    // the first 10.
    for (int i = 0; i < combo->count() && i < kHistoryEntries; ++i) entries << combo->itemText(i);
    return entries.join(QStringLiteral("\r\n"));
}

void ScriptFindDialog::SetHistory(QComboBox* combo, const QString& history) {
    // Clearing and refilling the list can change the edit text, so it is kept here and put back at
    // the end.
    const QString text = combo->currentText();
    combo->clear();
    // Splitting an empty string would give one empty entry, so the list is left empty instead.
    if (!history.isEmpty()) combo->addItems(history.split(QStringLiteral("\r\n")));
    combo->setCurrentText(text);
}

void ScriptFindDialog::PromoteToTop(QComboBox* combo) {
    const QString text = combo->currentText();
    if (text.isEmpty()) return;
    // The case-sensitive search keeps Foo and foo as separate entries. Taking the old entry out
    // first avoids a duplicate: with a, b, c in the list and b typed, the result is b, a, c.
    const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) combo->removeItem(at);
    combo->insertItem(0, text);
    // Removing and inserting items can change the edit text, so it is set again.
    combo->setCurrentText(text);
}

void ScriptFindDialog::accept() {
    PromoteToTop(searchTextBox_);
    QDialog::accept();
}

ScriptReplaceDialog::ScriptReplaceDialog(QWidget* parent) : ScriptFindDialog(parent) {
    setWindowTitle(QStringLiteral("Replace text"));
    replaceTextBox_ = HistoryCombo(QStringLiteral("replaceText"), this);
    auto* label = new QLabel(QStringLiteral("&Replace with:"), this);
    label->setBuddy(replaceTextBox_);
    // Row 0 holds the search text from the base constructor, so row 1 puts the replacement right
    // below it.
    TextRows()->addWidget(label, 1, 0);
    TextRows()->addWidget(replaceTextBox_, 1, 1);
    // Tab follows the visual order: from the search text to the replacement, then on.
    setTabOrder(SearchTextBox(), replaceTextBox_);
}

QString ScriptReplaceDialog::ReplaceWith() const { return replaceTextBox_->currentText(); }
void ScriptReplaceDialog::SetReplaceWith(const QString& text) { replaceTextBox_->setCurrentText(text); }
QString ScriptReplaceDialog::ReplaceHistory() const { return History(replaceTextBox_); }
void ScriptReplaceDialog::SetReplaceHistory(const QString& history) { SetHistory(replaceTextBox_, history); }

void ScriptReplaceDialog::accept() {
    // The base accept closes the dialog, so the replacement is promoted first; calling the base
    // rather than QDialog directly also gets the search text promoted.
    PromoteToTop(replaceTextBox_);
    ScriptFindDialog::accept();
}

} // namespace bytrelle
