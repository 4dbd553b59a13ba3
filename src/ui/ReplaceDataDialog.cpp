/*
 * Asks for a search entry and a replacement, each of which can be text or hex. Execute loads the
 * caller's options into a modal dialog and stores them back only after acceptance. Replace and
 * Replace All both end in accept; the second sets replaceAll_ first, and Store passes that on to
 * the caller.
 */
#include "ui/ReplaceDataDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

namespace {

// Settles a three-state box: checked or unchecked is taken as it stands, while the partial state
// counts the entry as text unless IsHexLooking accepts it.
bool EntryIsText(const QCheckBox& box, const std::string& text) {
    return box.checkState() == Qt::PartiallyChecked ? !IsHexLooking(text) : box.isChecked();
}

} // namespace

ReplaceDataDialog::ReplaceDataDialog(QWidget* parent)
    : QDialog(parent), edFind(new QLineEdit), edReplace(new QLineEdit),
      cbFindText(new QCheckBox("Find text")), cbNoCase(new QCheckBox("Ignore case")),
      cbReplaceText(new QCheckBox("Is text")) {
    setWindowTitle("Replace");
    // Both boxes start in the partial state, which leaves the choice between text and hex to
    // EntryIsText.
    for (QCheckBox* box : {cbFindText, cbReplaceText}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    auto* buttons = new QDialogButtonBox;
    btnReplace = buttons->addButton("&Replace", QDialogButtonBox::AcceptRole);
    // A button with ActionRole triggers neither accepted nor rejected, so it needs its own
    // connection to Button3Click below.
    btnReplaceAll = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    btnReplace->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter text or hex data to search for:"));
    layout->addWidget(edFind);
    layout->addWidget(cbFindText);
    layout->addWidget(cbNoCase);
    layout->addWidget(new QLabel("Enter replacement text or hex data:"));
    layout->addWidget(edReplace);
    layout->addWidget(cbReplaceText);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(edFind, &QLineEdit::textChanged, this, [this] { edFindChange(); });
    connect(edReplace, &QLineEdit::textChanged, this, [this] { edFindChange(); });
    edFindChange();
}

bool ReplaceDataDialog::Execute(QWidget* parent, ReplaceDataOptions& options) {
    ReplaceDataDialog dialog(parent);
    dialog.Load(options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(options);
    return true;
}

void ReplaceDataDialog::Load(const ReplaceDataOptions& options) {
    edFind->setText(QString::fromStdString(options.FindText));
    edReplace->setText(QString::fromStdString(options.ReplaceText));
    // The boxes are handled separately: after a search for text with an empty replacement, the
    // first shows a definite check while the second stays partial and goes on detecting.
    if (!options.FindText.empty())
        cbFindText->setCheckState(options.FindIsText ? Qt::Checked : Qt::Unchecked);
    if (!options.ReplaceText.empty())
        cbReplaceText->setCheckState(options.ReplaceIsText ? Qt::Checked : Qt::Unchecked);
    cbNoCase->setChecked(options.IgnoreCase);
    edFindChange();
}

void ReplaceDataDialog::Store(ReplaceDataOptions& options) const {
    // Both texts have to be stored first, because EntryIsText is given them from the options.
    options.FindText = edFind->text().toStdString();
    options.ReplaceText = edReplace->text().toStdString();
    options.FindIsText = EntryIsText(*cbFindText, options.FindText);
    options.ReplaceIsText = EntryIsText(*cbReplaceText, options.ReplaceText);
    options.FindData.assign(options.FindText.begin(), options.FindText.end());
    options.ReplaceData.assign(options.ReplaceText.begin(), options.ReplaceText.end());
    options.IgnoreCase = cbNoCase->isChecked();
    // Execute makes a new dialog each time, so an earlier Replace All does not carry over.
    options.ReplaceAll = replaceAll_;
}

// Only the search entry counts. An empty replacement leaves both buttons enabled.
void ReplaceDataDialog::edFindChange() {
    const bool any = !edFind->text().isEmpty();
    btnReplace->setEnabled(any);
    btnReplaceAll->setEnabled(any);
}

void ReplaceDataDialog::Button3Click() {
    // Must be set before accept, which ends exec and lets Execute go on to Store.
    replaceAll_ = true;
    accept();
}

} // namespace bytrelle
