/*
 * Asks for a search text and its replacement and passes them on in ReplaceDataOptions. Execute
 * loads the options, runs the dialog and stores the entries only if it was accepted, so a
 * cancelled dialog leaves the options untouched. Both replace buttons accept the dialog;
 * replaceAll_ tells them apart.
 */
#include "ui/dataeditor/ReplaceDataDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

namespace {

// A checked box means text and an unchecked one hex. The middle state leaves the choice to the
// look of the entry.
bool EntryIsText(const QCheckBox& box, const std::string& text) {
    return box.checkState() == Qt::PartiallyChecked ? !IsHexLooking(text) : box.isChecked();
}

} // namespace

ReplaceDataDialog::ReplaceDataDialog(QWidget* parent)
    : QDialog(parent), findEdit_(new QLineEdit), replaceEdit_(new QLineEdit),
      findIsTextBox_(new QCheckBox("Find text")), ignoreCaseBox_(new QCheckBox("Ignore case")),
      replaceIsTextBox_(new QCheckBox("Is text")) {
    setWindowTitle("Replace");
    for (QCheckBox* box : {findIsTextBox_, replaceIsTextBox_}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    auto* buttons = new QDialogButtonBox;
    replaceButton_ = buttons->addButton("&Replace", QDialogButtonBox::AcceptRole);
    // A button with the action role neither accepts nor rejects the dialog, so it needs its own
    // clicked handler below.
    replaceAllButton_ = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    replaceButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter text or hex data to search for:"));
    layout->addWidget(findEdit_);
    layout->addWidget(findIsTextBox_);
    layout->addWidget(ignoreCaseBox_);
    layout->addWidget(new QLabel("Enter replacement text or hex data:"));
    layout->addWidget(replaceEdit_);
    layout->addWidget(replaceIsTextBox_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(replaceEdit_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // No textChanged has come yet, so the buttons must be disabled for the empty search field
    // here.
    updateButtons();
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
    findEdit_->setText(QString::fromStdString(options.FindText));
    replaceEdit_->setText(QString::fromStdString(options.ReplaceText));
    // An entry kept from before shows its stored kind. With an empty one the box is left alone,
    // which in a new dialog means the middle state.
    if (!options.FindText.empty())
        findIsTextBox_->setCheckState(options.FindIsText ? Qt::Checked : Qt::Unchecked);
    if (!options.ReplaceText.empty())
        replaceIsTextBox_->setCheckState(options.ReplaceIsText ? Qt::Checked : Qt::Unchecked);
    ignoreCaseBox_->setChecked(options.IgnoreCase);
    updateButtons();
}

void ReplaceDataDialog::Store(ReplaceDataOptions& options) const {
    options.FindText = findEdit_->text().toStdString();
    options.ReplaceText = replaceEdit_->text().toStdString();
    // The middle state is settled to a plain yes or no here, so a later Load of a non-empty entry
    // shows the box checked or unchecked.
    options.FindIsText = EntryIsText(*findIsTextBox_, options.FindText);
    options.ReplaceIsText = EntryIsText(*replaceIsTextBox_, options.ReplaceText);
    // The data are the typed characters as UTF-8, even for a hex entry: "12 AB" is stored as five
    // bytes, not two.
    options.FindData.assign(options.FindText.begin(), options.FindText.end());
    options.ReplaceData.assign(options.ReplaceText.begin(), options.ReplaceText.end());
    options.IgnoreCase = ignoreCaseBox_->isChecked();
    options.ReplaceAll = replaceAll_;
}

void ReplaceDataDialog::updateButtons() {
    // Only the search text is required; an empty replacement is allowed.
    const bool any = !findEdit_->text().isEmpty();
    replaceButton_->setEnabled(any);
    replaceAllButton_->setEnabled(any);
}

void ReplaceDataDialog::replaceAll() {
    // Set before accept(), because Store reads it once exec() has returned. Nothing resets it, but
    // Execute makes a new dialog for each call.
    replaceAll_ = true;
    accept();
}

} // namespace bytrelle
