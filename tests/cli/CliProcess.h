#pragma once
// bytrelle-cli run as a child process that a test can signal while it runs, limit in address
// space, or give a terminal for its standard error.
#include <chrono>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace bytrelle::testing_support {

struct CliProcessOptions {
    bool stderrOnTerminal = false; // else stdout and stderr share one pipe
    rlim_t addressSpace = RLIM_INFINITY;
};

class CliProcess {
public:
    using Options = CliProcessOptions;
    struct Ended {
        int status = -1;       // the exit status; -1 when a signal ended the process
        std::string out;       // standard output (and standard error, without a terminal)
        std::string terminal;  // what the terminal received
    };

    explicit CliProcess(const std::vector<std::string>& args, Options options = {});
    ~CliProcess(); // a process still running is killed
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Waits until the process catches the signal (its handler is in place); false after 5 s.
    bool WaitUntilCatching(int signal) const;
    // Waits until the process has run on a processor for the time from now on; false after 5 s.
    bool WaitForCpuTime(std::chrono::milliseconds time) const;
    void Signal(int signal) const;
    // Reads the output to its end and waits for the process.
    Ended Finish();

private:
    long long CpuMilliseconds() const; // user and system time so far
    pid_t pid_ = -1;
    int out_ = -1;      // the read end of the output pipe
    int terminal_ = -1; // the terminal's master side
};

} // namespace bytrelle::testing_support
