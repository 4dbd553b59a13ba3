#pragma once
// The data editor's find dialog: what to search for, as text or hex digits ("Find text" has
// three states: checked text, unchecked hex digits, undecided hex digits when the entry looks
// like hex), and "Ignore case".
#include "hex/DataSearchOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bytrelle {

class FindDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDataDialog(QWidget* parent = nullptr);

    // Shows the dialog initialised from options; on "Find" stores the entries into options
    // (Data = Text as typed) and returns true; otherwise leaves them alone.
    static bool Execute(QWidget* parent, FindDataOptions& options);

    void Load(const FindDataOptions& options);
    void Store(FindDataOptions& options) const;

    // The controls, as the user reaches them.
    QLineEdit* findEdit() const { return findEdit_; }
    QCheckBox* isTextBox() const { return isTextBox_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCaseBox_; }
    QPushButton* findButton() const { return findButton_; }

private:
    QLineEdit* findEdit_;
    QCheckBox* isTextBox_;
    QCheckBox* ignoreCaseBox_;
    QPushButton* findButton_;

    void updateButtons();
};

} // namespace bytrelle
