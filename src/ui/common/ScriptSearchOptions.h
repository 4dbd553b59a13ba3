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

// What the last script search looked for: the main window keeps one for all its analyzer
// windows, so Find Next goes on with it in any of them.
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
};

} // namespace bytrelle
