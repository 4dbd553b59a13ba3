// generate SCRIPT OUT [--seed N] [--timeout SECONDS]: writes sample data made by the script to
// OUT. SIGINT, SIGTERM or the timeout cancel the generation ("Evaluation cancelled"), and then
// nothing is written: OUT stays as it was.
#include "cli/CliCommands.h"
#include "cli/EvaluationWatch.h"
#include "hex/FileSaver.h"
#include "hex/MemoryByteSource.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace bytrelle::cli {
namespace {

std::uint32_t ParseSeed(const std::string& text) {
    try {
        size_t used = 0;
        const unsigned long long seed = std::stoull(text, &used, 0);
        if (used == text.size() && seed <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(seed);
    } catch (const std::exception&) {
    }
    throw UsageError("--seed takes a whole number from 0 to 4294967295");
}

// Through a temporary file renamed over OUT, as the workbench saves: should writing fail, the
// file that was there stays as it was.
void WriteFile(const std::string& path, std::vector<std::uint8_t> bytes) {
    try {
        SaveBytesToFile(MemoryByteSource(std::move(bytes)), path);
    } catch (const std::system_error& e) {
        throw std::runtime_error("cannot write " + path + ": " + e.code().message());
    }
}

const std::string kSynopsis = "generate SCRIPT OUT [--seed N]";

struct GenerateArgs {
    std::string script;
    std::string out;
    std::optional<std::uint32_t> seed;
    std::optional<EvaluationWatch::Clock::duration> timeout;
};

// The options follow SCRIPT and OUT, each with its value, in either order.
GenerateArgs ParseGenerateArgs(const std::vector<std::string>& args) {
    ExpectArgs(args, 2, 6, kSynopsis);
    GenerateArgs parsed{args[0], args[1], {}, {}};
    for (size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) throw UsageError("usage: bytrelle-cli " + kSynopsis);
        if (args[i] == "--seed" && !parsed.seed)
            parsed.seed = ParseSeed(args[i + 1]);
        else if (args[i] == "--timeout" && !parsed.timeout)
            parsed.timeout = ParseTimeout(args[i + 1]);
        else
            throw UsageError("usage: bytrelle-cli " + kSynopsis);
    }
    return parsed;
}

} // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream&) {
    const GenerateArgs parsed = ParseGenerateArgs(args);
    const std::string script = LoadScriptText(parsed.script);

    // The check comes first, as in the workbench: a rejected script writes nothing.
    if (const Diagnostic checked = DataSession::Check(script); !checked.Ok()) {
        ReportDiagnostic(parsed.script, checked);
        return kExitRejected;
    }
    EvaluationWatch watch(parsed.timeout);
    RunOptions options = watch.Start(parsed.out, 0);
    options.seed = parsed.seed;
    std::vector<std::uint8_t> bytes;
    const Diagnostic diagnostic = DataSession::Generate(script, bytes, options);
    watch.Finish();
    const bool cancelled = !diagnostic.Ok() && watch.StopAsked();
    if (!cancelled) WriteFile(parsed.out, std::move(bytes));
    if (!diagnostic.Ok()) {
        ReportDiagnostic(parsed.script, diagnostic);
        return kExitStopped;
    }
    return 0;
}

} // namespace bytrelle::cli
