#pragma once
// Watches the evaluations of one command (apply or generate): SIGINT, SIGTERM or the deadline
// of --timeout cancel the one that runs (and so the command), and when standard error is a
// terminal an evaluation that takes longer than a second shows its progress there.
#include "cli/ProgressLine.h"
#include "cli/StopSignals.h"
#include "passes/AnalysisPipeline.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace bytrelle::cli {

class EvaluationWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The timeout bounds all evaluations together, from now; none when absent.
    explicit EvaluationWatch(std::optional<Clock::duration> timeout);

    // The options of one evaluation, its progress hook set; label and size as ProgressLine's.
    // The watch must outlive the evaluation.
    RunOptions Start(const std::string& label, std::int64_t size);
    // Erases the progress line of the evaluation that ended.
    void Finish() { line_.reset(); }

    // Whether a signal or the deadline asks the evaluations to stop.
    bool StopAsked() const;

private:
    bool Ask(const EvaluationProgress& reached);

    StopSignals signals_;
    std::optional<Clock::time_point> deadline_;
    bool terminal_;
    std::optional<ProgressLine> line_;
};

} // namespace bytrelle::cli
