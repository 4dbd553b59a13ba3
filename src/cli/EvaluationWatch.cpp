/*
 * Cancels an evaluation by polling: the run reports its progress through a callback, which answers
 * true once a stop signal or the deadline has come.
 */
#include "cli/EvaluationWatch.h"

#include <iostream>
#include <unistd.h>

namespace bytrelle::cli {

EvaluationWatch::EvaluationWatch(std::optional<Clock::duration> timeout)
    : terminal_(::isatty(STDERR_FILENO) == 1) {
    // Fixed once as a point in time, so all runs started from this watch share one timeout.
    if (timeout) deadline_ = Clock::now() + *timeout;
}

RunOptions EvaluationWatch::Start(const std::string& label, std::int64_t size) {
    line_.reset();
    if (terminal_) line_.emplace(std::cerr, label, size, Clock::now());
    RunOptions options;
    // The callback captures this, so the watch must outlive the run.
    options.progress = [this](const EvaluationProgress& reached) { return Ask(reached); };
    return options;
}

bool EvaluationWatch::StopAsked() const {
    return StopSignals::Requested() || (deadline_ && Clock::now() >= *deadline_);
}

bool EvaluationWatch::Ask(const EvaluationProgress& reached) {
    if (StopAsked()) return true;
    if (line_) line_->Show(reached, Clock::now());
    return false;
}

} // namespace bytrelle::cli
