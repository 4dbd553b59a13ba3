/*
 * Keeps one script search state for the whole program, created on first use.
 */
#include "ui/ScriptSearchOptions.h"

namespace bytrelle {

TScriptSearchState& TScriptSearchState::Shared() {
    static TScriptSearchState state;
    return state;
}

} // namespace bytrelle
