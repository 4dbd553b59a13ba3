#pragma once
// The script editor's search dialog ("Search Text"): the text with its history, and the
// search options.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QGridLayout;

namespace bytrelle {

class ScriptFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScriptFindDialog(QWidget* parent = nullptr);

    bool Backwards() const;
    void SetBackwards(bool value);
    bool CaseSensitive() const;
    void SetCaseSensitive(bool value);
    bool WholeWords() const;
    void SetWholeWords(bool value);
    bool FromCaret() const;
    void SetFromCaret(bool value);
    bool SelectedOnly() const;
    void SetSelectedOnly(bool value);
    bool RegularExpression() const;
    QString SearchFor() const;
    void SetSearchFor(const QString& text);
    // The history: lines joined by CR LF; read back, at most the first 10 entries.
    QString SearchHistory() const;
    void SetSearchHistory(const QString& history);

    void accept() override;

protected:
    // Where a descendant adds its own rows.
    QGridLayout* TextRows() const { return rows_; }
    QComboBox* SearchTextBox() const { return searchTextBox_; }
    // The combo's text moves to the top of its list.
    static void PromoteToTop(QComboBox* combo);
    static QString History(const QComboBox* combo);
    static void SetHistory(QComboBox* combo, const QString& history);

private:
    QComboBox* searchTextBox_;
    QCheckBox* caseSensitiveBox_;
    QCheckBox* wholeWordsBox_;
    QCheckBox* fromCaretBox_;
    QCheckBox* selectedOnlyBox_;
    QCheckBox* regularExpressionBox_;
    QRadioButton* forward_;
    QRadioButton* backward_;
    QGridLayout* rows_;
};

// The replace dialog ("Replace text"): the search dialog plus the replacement and its history.
class ScriptReplaceDialog : public ScriptFindDialog {
    Q_OBJECT
public:
    explicit ScriptReplaceDialog(QWidget* parent = nullptr);

    QString ReplaceWith() const;
    void SetReplaceWith(const QString& text);
    QString ReplaceHistory() const;
    void SetReplaceHistory(const QString& history);

    void accept() override;

private:
    QComboBox* replaceTextBox_;
};

} // namespace bytrelle
