/*
 * Builds a small prompt dialog in code and ties its "Ok" button to the entry. Each change of the
 * text runs updateOkButton, which tests the same trimmed value that callers get from Value.
 */
#include "ui/dialogs/InputDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

// The window flags ask for a title bar only, without the usual system menu and close button.
InputDialog::InputDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Input..."));
    auto* layout = new QVBoxLayout(this);
    promptLabel_ = new QLabel(QStringLiteral("Input"), this);
    promptLabel_->setObjectName(QStringLiteral("prompt"));
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("entry"));
    layout->addWidget(promptLabel_);
    layout->addWidget(entry_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(entry_, &QLineEdit::textChanged, this, &InputDialog::updateOkButton);
    entry_->setFocus();
    // Called once by hand, since no textChanged has arrived yet and the empty entry must start
    // with "Ok" disabled.
    updateOkButton();
}

void InputDialog::SetPrompt(const QString& prompt) { promptLabel_->setText(prompt); }
QString InputDialog::Value() const { return entry_->text().trimmed(); }
void InputDialog::SetValue(const QString& value) { entry_->setText(value); }
// Blanks alone do not count: an entry of three spaces trims to nothing and keeps "Ok" disabled.
void InputDialog::updateOkButton() { ok_->setEnabled(!Value().isEmpty()); }

} // namespace bytrelle
