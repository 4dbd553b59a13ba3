/*
 * Runs a modal Qt input dialog on the caller's text and writes the entry back only on acceptance,
 * so cancelling leaves value unchanged.
 */
#include "ui/dialogs/InputBox.h"

#include <QInputDialog>

namespace bytrelle {

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

} // namespace bytrelle
