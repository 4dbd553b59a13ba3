#include "cli/CliCommands.h"

namespace bytrelle::cli {

void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max,
                const std::string& synopsis) {
    if (args.size() < min || args.size() > max) throw UsageError("usage: bytrelle-cli " + synopsis);
}

} // namespace bytrelle::cli
