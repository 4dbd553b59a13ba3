#pragma once
// Runs bytrelle-cli through the shell as a user does, and writes the files it reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace bytrelle::testing_support {

struct Ran {
    int status;
    std::string out; // standard output and standard error together
};

inline Ran RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    Ran ran{-1, {}};
    if (!pipe) return ran;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

inline Ran RunCli(const std::string& args) {
    return RunShell(std::string(BYTRELLE_CLI) + " " + args + " 2>&1");
}

// A file of the test's temporary folder with the content; its path.
inline std::string Write(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace bytrelle::testing_support
