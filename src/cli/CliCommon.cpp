/*
 * Helpers for the commands: two check arguments and throw UsageError on bad input, the third
 * writes a diagnostic to standard error.
 */
#include "cli/CliCommands.h"

#include <charconv>
#include <iostream>

namespace bytrelle::cli {

void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max,
                const std::string& synopsis) {
    if (args.size() < min || args.size() > max) throw UsageError("usage: bytrelle-cli " + synopsis);
}

std::chrono::steady_clock::duration ParseTimeout(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // The whole text must be consumed: the fixed format stops at the e of "1e3", so that is
    // rejected. The negated range test also turns away nan, which fails every comparison.
    if (error != std::errc() || stop != end || !(seconds > 0 && seconds <= kMaxTimeoutSeconds))
        throw UsageError("--timeout takes a number of seconds greater than 0 and at most " +
                         std::to_string(static_cast<long long>(kMaxTimeoutSeconds)));
    // The upper bound keeps this cast in range: 1e9 s is 1e18 ns, below the signed 64-bit limit of
    // about 9.2e18.
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

void ReportDiagnostic(const std::string& file, const Diagnostic& diagnostic) {
    std::cerr << file;
    if (diagnostic.HasPosition())
        std::cerr << ':' << diagnostic.position.line << ':' << diagnostic.position.column;
    std::cerr << ": error: " << diagnostic.message << '\n';
}

} // namespace bytrelle::cli
