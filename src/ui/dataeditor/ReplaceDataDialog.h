#pragma once
// The data editor's replace dialog: what to search for and what to put in its place, each as
// text or hex digits (three-state boxes as in the find dialog), "Ignore case", and whether to
// replace one match or all.
#include "hex/DataSearchOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bytrelle {

class ReplaceDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDataDialog(QWidget* parent = nullptr);

    // Shows the dialog initialised from options; when confirmed stores the entries into
    // options (FindData and ReplaceData as typed) and returns true.
    static bool Execute(QWidget* parent, ReplaceDataOptions& options);

    void Load(const ReplaceDataOptions& options);
    void Store(ReplaceDataOptions& options) const;

    // The controls, as the user reaches them.
    QLineEdit* findEdit() const { return findEdit_; }
    QLineEdit* replaceEdit() const { return replaceEdit_; }
    QCheckBox* findIsTextBox() const { return findIsTextBox_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCaseBox_; }
    QCheckBox* replaceIsTextBox() const { return replaceIsTextBox_; }
    QPushButton* replaceButton() const { return replaceButton_; }
    QPushButton* replaceAllButton() const { return replaceAllButton_; }

private:
    QLineEdit* findEdit_;
    QLineEdit* replaceEdit_;
    QCheckBox* findIsTextBox_;
    QCheckBox* ignoreCaseBox_;
    QCheckBox* replaceIsTextBox_;
    QPushButton* replaceButton_;
    QPushButton* replaceAllButton_;

    void updateButtons();
    void replaceAll();

    bool replaceAll_ = false;
};

} // namespace bytrelle
