#include "cli/CliCommands.h"
#include "model/DsManager.h"
#include "model/IntegerLiterals.h"

#include <iostream>

namespace bytrelle::cli {

void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max,
                const std::string& synopsis) {
    if (args.size() < min || args.size() > max) throw UsageError("usage: bytrelle-cli " + synopsis);
}

void ReportScriptError(const std::string& file, TScriptPosition position,
                       const std::string& message) {
    if (position.line >= 0)
        std::cerr << file << ':' << position.line << ':' << position.column << ": error: "
                  << message << '\n';
    else
        std::cerr << file << ": error: " << message << '\n';
}

bool RunAccepted(const std::string& file, const TTrimmedScript& script, TDsManager& manager,
                 const std::function<bool()>& step) {
    try {
        if (step()) return true;
        const TScriptPosition at{manager.ErrorLine(), manager.ErrorColumn()};
        ReportScriptError(file, MapToUntrimmed(script, at), manager.ErrorMessage());
    } catch (const EConvertError& e) {
        ReportScriptError(file, {-1, -1}, e.what());
    }
    return false;
}

} // namespace bytrelle::cli
