// generate SCRIPT OUT [--seed N]: writes sample data made by the script to OUT.
#include "cli/CliCommands.h"
#include "hex/FileSaver.h"
#include "hex/MemoryByteSource.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"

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

} // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream&) {
    const std::string synopsis = "generate SCRIPT OUT [--seed N]";
    ExpectArgs(args, 2, 4, synopsis);
    RunOptions options;
    if (args.size() == 4 && args[2] == "--seed")
        options.seed = ParseSeed(args[3]);
    else if (args.size() != 2)
        throw UsageError("usage: bytrelle-cli " + synopsis);
    const std::string script = LoadScriptText(args[0]);

    // The check comes first, as in the workbench: a rejected script writes nothing.
    if (const Diagnostic checked = DataSession::Check(script); !checked.Ok()) {
        ReportDiagnostic(args[0], checked);
        return kExitRejected;
    }
    std::vector<std::uint8_t> bytes;
    const Diagnostic diagnostic = DataSession::Generate(script, bytes, options);
    WriteFile(args[1], std::move(bytes));
    if (!diagnostic.Ok()) {
        ReportDiagnostic(args[0], diagnostic);
        return kExitStopped;
    }
    return 0;
}

} // namespace bytrelle::cli
