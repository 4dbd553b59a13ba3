#pragma once
// The commands of bytrelle-cli. Each returns the process exit status.
#include "script/Diagnostic.h"

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bytrelle::cli {

constexpr int kExitRejected = 1;  // the script was rejected
constexpr int kExitStopped = 2;   // the evaluation stopped with an error
constexpr int kExitUsage = 3;     // a file or usage error

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks the argument count; throws UsageError with the command's synopsis otherwise.
void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max,
                const std::string& synopsis);

// The SECONDS of --timeout: a number greater than 0 (fractions allowed) and at most
// kMaxTimeoutSeconds; throws UsageError otherwise.
constexpr double kMaxTimeoutSeconds = 1e9;
std::chrono::steady_clock::duration ParseTimeout(const std::string& text);

// Writes "FILE:LINE:COLUMN: error: MESSAGE" to standard error, or "FILE: error: MESSAGE"
// when the diagnostic has no position.
void ReportDiagnostic(const std::string& file, const Diagnostic& diagnostic);

int RunTokens(const std::vector<std::string>& args, std::ostream& out);
int RunTree(const std::vector<std::string>& args, std::ostream& out);
int RunCheck(const std::vector<std::string>& args, std::ostream& out);
int RunApply(const std::vector<std::string>& args, std::ostream& out);
int RunGenerate(const std::vector<std::string>& args, std::ostream& out);

} // namespace bytrelle::cli
