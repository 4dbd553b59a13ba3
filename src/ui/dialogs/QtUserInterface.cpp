#include "ui/dialogs/QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace bytrelle {

namespace {

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& caption,
                                const std::string& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, QString::fromStdString(text), buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

bool QtUserInterface::ConfirmWarning(const std::string& text) {
    return Ask(QMessageBox::Question, "Warning", text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

void QtUserInterface::ShowInformation(const std::string& text) {
    Ask(QMessageBox::Information, "Information", text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserInterface::ShowError(const std::string& text) {
    Ask(QMessageBox::Critical, "Error", text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserInterface::WriteLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void QtUserInterface::ShowMessage(const std::string& text) {
    Ask(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

SaveChoice QtUserInterface::AskToSave(const std::string& text) {
    switch (Ask(QMessageBox::Warning, QApplication::applicationName(), text,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel; // Cancel, Escape or the box closed
    }
}

} // namespace bytrelle
