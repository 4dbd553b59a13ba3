#pragma once
// What a search in the script editor looks for, and how.
#include <QString>

namespace bytrelle {

struct ScriptSearchOptions {
    bool Backwards = false;
    bool CaseSensitive = false;
    bool WholeWords = false;
    bool EntireScope = false; // the whole text instead of from the caret
    bool SelectedOnly = false;
    bool RegularExpression = false;
    bool Replace = false;     // replace every match in the scope
};

// The search state shared by every analyzer window while the program runs.
struct ScriptSearchState {
    bool Backwards = false;
    bool CaseSensitive = false;
    bool FromCaret = false;
    bool SelectedOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    QString SearchText;
    QString SearchHistory; // entries joined by CR LF, at most 10
    QString ReplaceText;
    QString ReplaceHistory;

    static ScriptSearchState& Shared();
};

} // namespace bytrelle
