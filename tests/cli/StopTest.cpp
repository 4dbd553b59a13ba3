// apply and generate stopped from outside: by --timeout, by SIGINT and SIGTERM, and by running
// out of memory. Each ends as an evaluation error does: the tree decoded so far, the message,
// exit status 2.
#include "CliProcess.h"
#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bytrelle::testing_support {
namespace {

// The text as a regular expression that matches it alone.
std::string Literal(const std::string& text) {
    static const std::regex metacharacters(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, metacharacters, R"(\$&)");
}

std::string Cancelled(const std::string& script, const std::string& suffix = "") {
    return script + ": error: Evaluation cancelled" + suffix + "\n";
}

// The names in a folder, "." and ".." left out.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    for (const dirent* e; d != nullptr && (e = ::readdir(d)) != nullptr;)
        if (std::string name = e->d_name; name != "." && name != "..") names.push_back(name);
    if (d != nullptr) ::closedir(d);
    return names;
}

// Endless loops, one reading nothing and one reading again and again, and a batch that stops
// at the file the timeout cancels.
TEST(CliStop, TimeoutCancelsTheEvaluation) {
    const std::string idle = Write("idle.ds", "uchar $a; while (1) ;");
    const std::string reading = Write("reading.ds", "while (1) { uchar $x; seek(0); }");
    const std::string data = Write("stop.bin", "\x07\x08\x09");
    const std::string other = Write("other.bin", "\x01\x02");
    const std::string idleTree = "+stop.bin\n    -uchar $a:7\n    -Unprocessed Data\n";
    struct Case {
        std::string args;
        std::string pattern; // of the whole output
    };
    const Case cases[] = {
        {"apply " + idle + " " + data + " --timeout 0.1", Literal(idleTree + Cancelled(idle))},
        {"apply " + reading + " --timeout .1 --quiet " + data,
         "nodes=[0-9]+ read=0 size=3\n" + Literal(Cancelled(reading))},
        {"apply " + idle + " " + data + " " + other + " --timeout 0.1",
         Literal(idleTree + Cancelled(idle, " (decoding " + data + ")"))},
    };
    for (const Case& c : cases) {
        const Ran ran = RunCli(c.args);
        EXPECT_EQ(ran.status, 2) << c.args;
        EXPECT_TRUE(std::regex_match(ran.out, std::regex(c.pattern))) << c.args << "\n" << ran.out;
    }
}

// A cancelled generation writes nothing: no file where there was none, no temporary file
// beside it, and a file that was there stays as it was.
TEST(CliStop, CancelledGenerateWritesNothing) {
    const std::string dir = testing::TempDir() + "generate-stops/";
    ::mkdir(dir.c_str(), 0755);
    const std::string script = Write("generate-stops/endless.ds", "while (1) { uchar $x; }");
    const std::string fresh = dir + "fresh.bin";
    const std::string kept = Write("generate-stops/kept.bin", "precious");
    for (const std::string& out : {fresh, kept}) {
        const Ran ran = RunCli("generate " + script + " " + out + " --timeout 0.2 --seed 1");
        EXPECT_EQ(ran.status, 2) << out;
        EXPECT_EQ(ran.out, Cancelled(script)) << out;
    }
    std::vector<std::string> entries = Entries(dir);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"endless.ds", "kept.bin"}));
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
}

TEST(CliStop, SignalsCancelTheEvaluation) {
    const std::string idle = Write("signalled.ds", "uchar $a; while (1) ;");
    const std::string data = Write("signalled.bin", "\x07\x08\x09");
    const std::string out = testing::TempDir() + "signalled-out.bin";
    ::unlink(out.c_str());
    struct Case {
        int signal;
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {SIGINT, {"apply", idle, data}, "+signalled.bin\n    -uchar $a:7\n    -Unprocessed Data\n" + Cancelled(idle)},
        {SIGTERM, {"apply", idle, data, "--json"},
         "{\"name\": \"signalled.bin\", \"kind\": \"struct\", \"start\": 0, \"end\": 3, \"children\": ["
         "{\"name\": \"$a\", \"kind\": \"char\", \"type\": \"uchar\", \"start\": 0, \"end\": 1, "
         "\"value\": 7, \"text\": \"7\", \"children\": []}, "
         "{\"name\": \"Unprocessed Data\", \"kind\": \"unprocessed\", \"start\": 1, \"end\": 3, "
         "\"children\": []}]}\n" + Cancelled(idle)},
        {SIGTERM, {"generate", idle, out}, Cancelled(idle)},
    };
    for (const Case& c : cases) {
        CliProcess cli(c.args);
        // Once the handler is there, the evaluation starts; a while of running makes sure
        // that it is in its loop, past the first field.
        ASSERT_TRUE(cli.WaitUntilCatching(c.signal)) << c.args[0];
        ASSERT_TRUE(cli.WaitForCpuTime(std::chrono::milliseconds(100))) << c.args[0];
        cli.Signal(c.signal);
        const CliProcess::Ended ended = cli.Finish();
        EXPECT_EQ(ended.status, 2) << c.signal << " " << c.args[0];
        EXPECT_EQ(ended.out, c.out) << c.signal << " " << c.args[0];
    }
    EXPECT_NE(::access(out.c_str(), F_OK), 0); // the generation wrote nothing
}

TEST(CliStop, TimeoutsThatAreNotNumbersOfSeconds) {
    const std::string script = Write("timeouts.ds", "uchar $a;");
    const std::string data = Write("timeouts.bin", "\x01");
    const std::string notSeconds =
        "bytrelle-cli: --timeout takes a number of seconds greater than 0 and at most 1000000000\n";
    const std::pair<std::string, std::string> cases[] = {
        {"apply " + script + " " + data + " --timeout 0", notSeconds},
        {"apply " + script + " " + data + " --timeout -1", notSeconds},
        {"apply " + script + " " + data + " --timeout 1s", notSeconds},
        {"apply " + script + " " + data + " --timeout 2000000000", notSeconds},
        {"generate " + script + " x.bin --timeout nan", notSeconds},
        {"apply " + script + " " + data + " --timeout",
         "bytrelle-cli: usage: bytrelle-cli apply SCRIPT DATA... [--json | --csv | --quiet]\n"},
        {"apply " + script + " " + data + " --timeout 1 --timeout 1",
         "bytrelle-cli: usage: bytrelle-cli apply SCRIPT DATA... [--json | --csv | --quiet]\n"},
        {"generate " + script + " x.bin --seed 1 --timeout",
         "bytrelle-cli: usage: bytrelle-cli generate SCRIPT OUT [--seed N]\n"},
    };
    for (const auto& [args, out] : cases) {
        const Ran ran = RunCli(args);
        EXPECT_EQ(ran.status, 3) << args;
        EXPECT_EQ(ran.out, out) << args;
    }
    // Every option in its place: the run is not stopped, and prints what it prints without.
    EXPECT_EQ(RunCli("apply " + script + " --timeout 60 " + data + " --quiet").out, "nodes=2 read=1 size=1\n");
}

#if defined(__SANITIZE_ADDRESS__)
#define BYTRELLE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BYTRELLE_ASAN 1
#endif
#endif

// A limited address space makes the tree's growth fail: the decoding ends with the message and
// the nodes it made (the data is a sparse file of 1 GiB).
TEST(CliStop, OutOfMemoryEndsAsAnError) {
#ifdef BYTRELLE_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
    const std::string script = Write("memory.ds", "while (1) { uchar $x; }");
    const std::string data = testing::TempDir() + "memory.bin";
    const int fd = ::open(data.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 1 << 30), 0);
    ::close(fd);
    CliProcess cli({"apply", script, data, "--quiet"}, {.addressSpace = rlim_t{64} << 20});
    const CliProcess::Ended ended = cli.Finish();
    EXPECT_EQ(ended.status, 2);
    EXPECT_TRUE(std::regex_match(ended.out, std::regex("nodes=[0-9]+ read=[0-9]+ size=1073741824\n" +
                                                       Literal(script) +
                                                       ":1:13: error: Out of memory after [0-9]+ fields\n")))
        << ended.out;
    ::unlink(data.c_str());
}

// A script too large for a limited address space is rejected with a message, not ended by
// the exception.
TEST(CliStop, OutOfMemoryWhileCheckingIsARejection) {
#ifdef BYTRELLE_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "x=1;";
    const std::string script = Write("huge.ds", text);
    CliProcess cli({"check", script}, {.addressSpace = rlim_t{64} << 20});
    const CliProcess::Ended ended = cli.Finish();
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.out, script + ": error: Out of memory while checking the script\n");
}

// Progress shows on a terminal only: the same run with standard error on a terminal and on a
// pipe, side by side. The terminal's lines are erased before the error is written.
TEST(CliStop, ProgressOnATerminal) {
    const std::string idle = Write("progress.ds", "uchar $a; while (1) ;");
    const std::string data = Write("progress.bin", "\x07\x08\x09");
    const std::vector<std::string> args{"apply", idle, data, "--timeout", "1.3"};
    CliProcess onTerminal(args, {.stderrOnTerminal = true});
    CliProcess onPipe(args);
    const std::string tree = "+progress.bin\n    -uchar $a:7\n    -Unprocessed Data\n";
    const CliProcess::Ended withTerminal = onTerminal.Finish();
    EXPECT_EQ(withTerminal.status, 2);
    EXPECT_EQ(withTerminal.out, tree);
    const std::string line = "\rbytrelle-cli: " + Literal(data) +
                             ": offset 1 of 3 \\(33%\\), 1 fields, [0-9]+ fields/s\x1b\\[K";
    EXPECT_TRUE(std::regex_match(withTerminal.terminal,
                                 std::regex("(" + line + ")+\r\x1b\\[K" + Literal(Cancelled(idle)))))
        << withTerminal.terminal;
    const CliProcess::Ended withPipe = onPipe.Finish();
    EXPECT_EQ(withPipe.status, 2);
    EXPECT_EQ(withPipe.out, tree + Cancelled(idle));
}

} // namespace
} // namespace bytrelle::testing_support
