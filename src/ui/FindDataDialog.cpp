/*
 * Asks for a search entry and how to read it. Execute fills a modal dialog from the caller's
 * options and writes back only after acceptance, so Cancel leaves them as they were. The text box
 * has three states: the partial one means that Store decides between text and hex from the entry
 * itself.
 */
#include "ui/FindDataDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

FindDataDialog::FindDataDialog(QWidget* parent)
    : QDialog(parent), edFind(new QLineEdit), cbText(new QCheckBox("Find text")),
      cbNoCase(new QCheckBox("Ignore case")) {
    setWindowTitle("Find");
    cbText->setTristate(true);
    cbText->setCheckState(Qt::PartiallyChecked);
    auto* buttons = new QDialogButtonBox;
    btnFind = buttons->addButton("Find", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    btnFind->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter text or hex data to search for:"));
    layout->addWidget(edFind);
    layout->addWidget(cbText);
    layout->addWidget(cbNoCase);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edFind, &QLineEdit::textChanged, this, [this] { edFindChange(); });
    // No textChanged signal has come yet, so this call disables Find for the empty field.
    edFindChange();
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
    edFind->setText(QString::fromStdString(options.Text));
    // Without a previous entry the box stays partially checked and detection stays on; otherwise
    // the earlier result is shown as a definite choice.
    if (!options.Text.empty())
        cbText->setCheckState(options.IsText ? Qt::Checked : Qt::Unchecked);
    cbNoCase->setChecked(options.IgnoreCase);
    edFindChange();
}

void FindDataDialog::Store(FindDataOptions& options) const {
    options.Text = edFind->text().toStdString();
    // A definite check wins over detection. In the partial state the entry counts as text unless
    // IsHexLooking accepts it, so IsText is a plain yes or no afterwards.
    options.IsText = cbText->checkState() == Qt::PartiallyChecked ? !IsHexLooking(options.Text)
                                                                  : cbText->isChecked();
    options.Data.assign(options.Text.begin(), options.Text.end());
    options.IgnoreCase = cbNoCase->isChecked();
}

void FindDataDialog::edFindChange() { btnFind->setEnabled(!edFind->text().isEmpty()); }

} // namespace bytrelle
