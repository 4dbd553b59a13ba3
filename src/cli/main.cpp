// bytrelle-cli: runs the Bytrelle core from the command line.
#include "cli/CliCommands.h"

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace bytrelle::cli;

namespace {

// The stream is a parameter because the text goes to standard output on request and to standard
// error when the command is missing. It describes the options by hand, so a change to a command's
// arguments has to be repeated here.
void PrintUsage(std::ostream& out) {
    out << "usage: bytrelle-cli COMMAND ARGS\n"
           "\n"
           "commands:\n"
           "  tokens SCRIPT     every token of the script, hidden ones included\n"
           "  tree SCRIPT       the syntax tree, or the first syntax error\n"
           "  check SCRIPT      \"Syntax Check Ok!\", or why the script is rejected\n"
           "  apply SCRIPT DATA... [--json | --csv | --quiet] [--timeout SECONDS]\n"
           "                    decodes each DATA with the script and prints its result tree\n"
           "  generate SCRIPT OUT [--seed N] [--timeout SECONDS]\n"
           "                    writes sample data made by the script to OUT\n"
           "  --help            this text\n"
           "\n"
           "--timeout SECONDS (fractions allowed), SIGINT and SIGTERM stop apply and\n"
           "generate as an evaluation error does: \"Evaluation cancelled\", exit status 2;\n"
           "apply prints the tree decoded so far and decodes no further file, generate\n"
           "writes nothing. When standard error is a terminal, an evaluation that runs\n"
           "longer than a second shows its progress there: the offset reached, the fields\n"
           "so far and the fields per second.\n";
}

} // namespace

// Picks the command by its first argument and returns that command's result as the exit status.
// Exceptions that leave a command end here as one line on standard error.
int main(int argc, char** argv) {
    // Has to come before any input or output. From here on, C stdio and the C++ streams no longer
    // share buffering, so mixing them could print out of order.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? kExitUsage : 0;
    }
    try {
        const std::string& command = args[0];
        // The command's name is dropped, so args[0] inside a command is its own first argument,
        // such as SCRIPT.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "tokens") return RunTokens(rest, std::cout);
        if (command == "tree") return RunTree(rest, std::cout);
        if (command == "check") return RunCheck(rest, std::cout);
        if (command == "apply") return RunApply(rest, std::cout);
        if (command == "generate") return RunGenerate(rest, std::cout);
        // Thrown inside the try block, so an unknown name is reported by the handler below like
        // any other usage error.
        throw UsageError("unknown command '" + command + "' (try --help)");
    } catch (const UsageError& e) {
        std::cerr << "bytrelle-cli: " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        // Failures at run time also arrive here, such as the runtime_error generate throws when
        // OUT cannot be written.
        std::cerr << "bytrelle-cli: " << e.what() << "\n";
        return kExitUsage;
    }
}
