#pragma once
// Asks for one line of text ("Input..."); "Ok" is enabled only while the trimmed text is not
// empty.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bytrelle {

class InputDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputDialog(QWidget* parent = nullptr);

    void SetPrompt(const QString& prompt);
    // The text trimmed of blanks at both ends.
    QString Value() const;
    void SetValue(const QString& value);

private:
    void updateOkButton();

    QLabel* promptLabel_;
    QLineEdit* entry_;
    QPushButton* ok_;
};

} // namespace bytrelle
