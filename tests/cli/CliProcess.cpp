#include "CliProcess.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace bytrelle::testing_support {
namespace {

// A terminal that passes bytes through unchanged (no CR added before LF): master and slave.
std::pair<int, int> OpenRawTerminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) throw std::runtime_error("no pseudo-terminal slave");
    termios mode{};
    ::tcgetattr(slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave, TCSANOW, &mode);
    return {master, slave};
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecCli(const std::vector<char*>& argv, int out, int err, rlim_t addressSpace) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (addressSpace != RLIM_INFINITY) {
        const rlimit limit{addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Appends what is there to read; false at the end (a terminal says EIO once its slave closed).
bool ReadSome(int fd, std::string& into) {
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

} // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, Options options) {
    std::vector<std::string> all{BYTRELLE_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    int err = pipeFds[1];
    if (options.stderrOnTerminal) std::tie(terminal_, err) = OpenRawTerminal();
    pid_ = ::fork();
    if (pid_ == 0) ExecCli(argv, pipeFds[1], err, options.addressSpace);
    ::close(pipeFds[1]);
    if (err != pipeFds[1]) ::close(err);
    out_ = pipeFds[0];
    if (pid_ < 0) throw std::runtime_error("no fork");
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (terminal_ >= 0) ::close(terminal_);
}

// The signals a process catches are the SigCgt mask of /proc/PID/status, in hexadecimal.
bool CliProcess::WaitUntilCatching(int signal) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (!line.starts_with("SigCgt:")) continue;
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            if ((caught >> (signal - 1)) & 1) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// utime and stime, in clock ticks, are the 12th and 13th fields after the command's ")" in
// /proc/PID/stat.
long long CliProcess::CpuMilliseconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 11; ++i) fields >> field;
    long long user = 0, system = 0;
    fields >> user >> system;
    return (user + system) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// Counted from the call: what the process spent before (a sanitized build starts slowly)
// does not count.
bool CliProcess::WaitForCpuTime(std::chrono::milliseconds time) const {
    const long long start = CpuMilliseconds();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (CpuMilliseconds() - start >= time.count()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void CliProcess::Signal(int signal) const { ::kill(pid_, signal); }

CliProcess::Ended CliProcess::Finish() {
    Ended ended;
    std::vector<pollfd> open{{out_, POLLIN, 0}};
    if (terminal_ >= 0) open.push_back({terminal_, POLLIN, 0});
    while (!open.empty()) {
        ::poll(open.data(), open.size(), -1);
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].revents == 0) continue;
            if (!ReadSome(open[i].fd, open[i].fd == out_ ? ended.out : ended.terminal))
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

} // namespace bytrelle::testing_support
