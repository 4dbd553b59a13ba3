/*
 * Builds the list of token names for messages once, on first use, and hands out the same list
 * afterwards.
 */
#include "script/DataScriptTokens.h"

namespace bytrelle::ds {

const std::vector<std::string>& TokenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int type = 0; type < kTokenTypeCount; ++type) {
            const std::string name(ReportedName(type));
            // The index is the token type; names below kFirstTokenType stay unquoted.
            list.push_back(type < kFirstTokenType ? name : "\"" + name + "\"");
        }
        return list;
    }();
    return names;
}

} // namespace bytrelle::ds
