/*
 * Keeps one status line on a terminal and rewrites it in place. Show passes what was reached to
 * Text and prints the result over the old line, and Clear blanks it. Both go by shown_, which is
 * true while a line stands on the stream, so Clear writes nothing when there is none to erase.
 */
#include "cli/ProgressLine.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace bytrelle::cli {
namespace {

constexpr const char* kEraseToEnd = "\x1b[K";

// A count or percentage, rounded down (and kept within what converts).
std::string Whole(double value) {
    // Casting a double too large for int64_t is undefined; 9e18 lies just below that type's
    // maximum.
    return std::to_string(static_cast<std::int64_t>(std::clamp(value, 0.0, 9e18)));
}

} // namespace

ProgressLine::ProgressLine(std::ostream& out, std::string label, std::int64_t size,
                           Clock::time_point start)
    : out_(out), label_(std::move(label)), size_(size), start_(start) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Show(const EvaluationProgress& reached, Clock::time_point now) {
    // While no line stands, shownAt_ is not consulted, so the first showing waits for kDelay
    // alone.
    if (now - start_ < kDelay || (shown_ && now - shownAt_ < kRefresh)) return;
    // Erasing to the end removes what a longer earlier text left behind.
    out_ << '\r' << Text(reached, now - start_) << kEraseToEnd << std::flush;
    shownAt_ = now;
    shown_ = true;
}

void ProgressLine::Clear() {
    if (!std::exchange(shown_, false)) return;
    out_ << '\r' << kEraseToEnd << std::flush;
}

std::string ProgressLine::Text(const EvaluationProgress& reached, Clock::duration elapsed) const {
    std::string text = "bytrelle-cli: " + label_ + ": offset " + std::to_string(reached.position);
    // Without a known size, or with a position outside it, the total and percentage are left out.
    if (size_ > 0 && reached.position >= 0 && reached.position <= size_) {
        const double share = static_cast<double>(reached.position) / static_cast<double>(size_);
        text += " of " + std::to_string(size_) + " (" + Whole(100.0 * share) + "%)";
    }
    text += ", " + std::to_string(reached.fields) + " fields";
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (seconds > 0) text += ", " + Whole(static_cast<double>(reached.fields) / seconds) + " fields/s";
    return text;
}

} // namespace bytrelle::cli
