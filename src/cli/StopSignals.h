#pragma once
// While a StopSignals lives, SIGINT and SIGTERM no longer end the process: they raise a flag
// that the evaluation's progress hook reads, so that the command ends as on an evaluation error
// (the tree decoded so far printed, a sample not written). Each handler is taken back on its
// first call, so a second signal ends the process the usual way.
#include <signal.h>

#include <iterator>

namespace bytrelle::cli {

class StopSignals {
public:
    StopSignals();
    ~StopSignals(); // the handlers that were there before come back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals came.
    static bool Requested();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    struct sigaction previous_[std::size(kSignals)] = {};
};

} // namespace bytrelle::cli
