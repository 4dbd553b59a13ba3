#pragma once
// The progress of one long evaluation on a terminal: once it has run for a second, one line on
// the stream, rewritten in place a few times a second, with the data offset reached, the
// fields read or generated and their rate. Clear (also on destruction) erases the line, so
// that what is printed next starts on a clean one.
#include "passes/Evaluator.h"

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace bytrelle::cli {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kDelay = std::chrono::seconds(1);
    static constexpr Clock::duration kRefresh = std::chrono::milliseconds(250);

    // label names what runs (the data file, or the sample's file); size is the data's, 0
    // when not known (a sample grows as it is made).
    ProgressLine(std::ostream& out, std::string label, std::int64_t size, Clock::time_point start);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows what was reached by now, when the delay is over and the last showing is old enough.
    void Show(const EvaluationProgress& reached, Clock::time_point now);
    void Clear();

    // The line's text, without the terminal's control characters.
    std::string Text(const EvaluationProgress& reached, Clock::duration elapsed) const;

private:
    std::ostream& out_;
    std::string label_;
    std::int64_t size_;
    Clock::time_point start_;
    Clock::time_point shownAt_{};
    bool shown_ = false;
};

} // namespace bytrelle::cli
