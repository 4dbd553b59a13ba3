/*
 * Holds the one shared search state, created when first asked for.
 */
#include "ui/analyzer/ScriptSearchOptions.h"

namespace bytrelle {

ScriptSearchState& ScriptSearchState::Shared() {
    static ScriptSearchState state;
    return state;
}

} // namespace bytrelle
