/*
 * Shows a modal find dialog and copies its entries from and to a FindDataOptions. Execute loads
 * the options into the controls, runs the dialog and stores the entries back only on "Find", so an
 * options object kept by the caller gives the next dialog its initial values.
 */
#include "ui/dataeditor/FindDataDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

FindDataDialog::FindDataDialog(QWidget* parent)
    : QDialog(parent), findEdit_(new QLineEdit), isTextBox_(new QCheckBox("Find text")),
      ignoreCaseBox_(new QCheckBox("Ignore case")) {
    setWindowTitle("Find");
    isTextBox_->setTristate(true);
    isTextBox_->setCheckState(Qt::PartiallyChecked);
    auto* buttons = new QDialogButtonBox;
    findButton_ = buttons->addButton("Find", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    findButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter text or hex data to search for:"));
    layout->addWidget(findEdit_);
    layout->addWidget(isTextBox_);
    layout->addWidget(ignoreCaseBox_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // The edit starts empty and has sent no textChanged yet, so "Find" is disabled here.
    updateButtons();
}

bool FindDataDialog::Execute(QWidget* parent, FindDataOptions& options) {
    FindDataDialog dialog(parent);
    dialog.Load(options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(options);
    return true;
}

void FindDataDialog::Load(const FindDataOptions& options) {
    findEdit_->setText(QString::fromStdString(options.Text));
    // Without a kept text the box stays undecided. Store writes a settled IsText, so later dialogs
    // open with the box checked or unchecked.
    if (!options.Text.empty())
        isTextBox_->setCheckState(options.IsText ? Qt::Checked : Qt::Unchecked);
    ignoreCaseBox_->setChecked(options.IgnoreCase);
    updateButtons();
}

void FindDataDialog::Store(FindDataOptions& options) const {
    options.Text = findEdit_->text().toStdString();
    // The undecided state is tested first because isChecked is true for it too. When undecided,
    // "12 af" and also "add" count as hex digits, "hello" as text.
    options.IsText = isTextBox_->checkState() == Qt::PartiallyChecked ? !IsHexLooking(options.Text)
                                                                  : isTextBox_->isChecked();
    // Takes the characters as typed, for hex digits too; FindNextInDocument passes them to
    // PreparePattern together with IsText.
    options.Data.assign(options.Text.begin(), options.Text.end());
    options.IgnoreCase = ignoreCaseBox_->isChecked();
}

void FindDataDialog::updateButtons() { findButton_->setEnabled(!findEdit_->text().isEmpty()); }

} // namespace bytrelle
