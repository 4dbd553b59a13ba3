/*
 * Prompts for one line of text. Ok is enabled by the same trimmed Value that callers read, so it
 * cannot be clicked while the entry is empty or only blanks.
 */
#include "ui/InputDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bytrelle {

// With CustomizeWindowHint Qt adds only the decorations named here, so the window has a title bar
// but asks for no close button or system menu.
InputDialog::InputDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Input..."));
    auto* layout = new QVBoxLayout(this);
    lblPrompt_ = new QLabel(QStringLiteral("Input"), this);
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    edtInput_ = new QLineEdit(this);
    edtInput_->setObjectName(QStringLiteral("edtInput"));
    layout->addWidget(lblPrompt_);
    layout->addWidget(edtInput_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("actOk"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtInput_, &QLineEdit::textChanged, this, &InputDialog::actOkUpdate);
    edtInput_->setFocus();
    // The field is still empty and has sent no signal, so Ok gets its disabled state here.
    actOkUpdate();
}

void InputDialog::SetPrompt(const QString& prompt) { lblPrompt_->setText(prompt); }
QString InputDialog::Value() const { return edtInput_->text().trimmed(); }
// A text that differs from the current one emits textChanged, so Ok follows a preset value as
// well.
void InputDialog::SetValue(const QString& value) { edtInput_->setText(value); }
void InputDialog::actOkUpdate() { ok_->setEnabled(!Value().isEmpty()); }

} // namespace bytrelle
