#include "cli/CliCommands.h"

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

} // namespace bytrelle::cli
