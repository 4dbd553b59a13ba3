/*
 * Turns each question or message into a modal QMessageBox over the active window and returns the
 * answer as a plain value. Boxes with standard buttons go through Ask, those with their own button
 * texts through AskWithButtons, whose index the caller maps to its enum. Both block until the box
 * closes. WriteLine alone shows no box and prints to standard output.
 */
#include "ui/dialogs/QtUserInterface.h"

#include <QPushButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace bytrelle {

namespace {

// Message boxes have a title bar and a close button, nothing to minimize or maximize.
constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// With standard buttons only, the value of exec is the StandardButton chosen, so the cast holds. A
// box with custom buttons gives no such value and needs AskWithButtons.
QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& caption,
                                const std::string& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, QString::fromStdString(text), buttons,
                    QApplication::activeWindow(), kFixedDialog);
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
    // Written by length, so a zero byte within the text doesn't cut the line short; the flush puts
    // it out at once even when output goes to a pipe.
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

namespace {

// A question with buttons of its own beside Cancel; the index of the button chosen, or -1 for
// Cancel, Escape or the box closed.
int AskWithButtons(QMessageBox::Icon icon, const std::string& text, std::initializer_list<const char*> labels) {
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow(), kFixedDialog);
    // Kept in the order of the labels, since the position here is the result. The box owns the
    // buttons, so the pointers hold only as long as it does.
    std::vector<QPushButton*> buttons;
    for (const char* label : labels)
        buttons.push_back(box.addButton(QString::fromUtf8(label), QMessageBox::AcceptRole));
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Custom buttons are told apart by pointer: of Reload and Save Elsewhere... the second gives
    // 1. Cancel isn't in the list and falls through to -1.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace

ChangedFileChoice QtUserInterface::AskAboutChangedFile(const std::string& text) {
    // The case numbers follow the order of the labels, so the two must change together.
    switch (AskWithButtons(QMessageBox::Warning, text, {"Reload", "Save Elsewhere..."})) {
    case 0: return ChangedFileChoice::Reload;
    case 1: return ChangedFileChoice::SaveElsewhere;
    default: return ChangedFileChoice::Cancel;
    }
}

HardLinkChoice QtUserInterface::AskAboutHardLinks(const std::string& text) {
    switch (AskWithButtons(QMessageBox::Question, text, {"Keep Link", "Break Link"})) {
    case 0: return HardLinkChoice::Keep;
    case 1: return HardLinkChoice::Break;
    default: return HardLinkChoice::Cancel;
    }
}

} // namespace bytrelle
