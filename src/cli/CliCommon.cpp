#include "cli/CliCommands.h"

#include <iostream>

namespace bytrelle::cli {

void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max,
                const std::string& synopsis) {
    if (args.size() < min || args.size() > max) throw UsageError("usage: bytrelle-cli " + synopsis);
}

void ReportDiagnostic(const std::string& file, const Diagnostic& diagnostic) {
    std::cerr << file;
    if (diagnostic.position.line >= 0)
        std::cerr << ':' << diagnostic.position.line << ':' << diagnostic.position.column;
    std::cerr << ": error: " << diagnostic.message << '\n';
}

} // namespace bytrelle::cli
