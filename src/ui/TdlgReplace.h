#pragma once
// The data editor's replace dialog: what to search for and what to put in its place, each as
// text or hex digits (three-state boxes as in the find dialog), "Ignore case", and whether to
// replace one match or all.
#include "ui/DataSearchOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bytrelle {

class TdlgReplace : public QDialog {
    Q_OBJECT
public:
    explicit TdlgReplace(QWidget* parent = nullptr);

    // Shows the dialog initialised from options; when confirmed stores the entries into
    // options (FindData and ReplaceData as typed) and returns true.
    static bool Execute(QWidget* parent, TReplaceDataOptions& options);

    void Load(const TReplaceDataOptions& options);
    void Store(TReplaceDataOptions& options) const;

    QLineEdit* edFind;
    QLineEdit* edReplace;
    QCheckBox* cbFindText;
    QCheckBox* cbNoCase;
    QCheckBox* cbReplaceText;
    QPushButton* btnReplace;
    QPushButton* btnReplaceAll;

private:
    void edFindChange();
    void Button3Click();

    bool replaceAll_ = false;
};

} // namespace bytrelle
