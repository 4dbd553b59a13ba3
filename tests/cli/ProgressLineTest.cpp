// The progress line: when it shows, what it says, and that it is erased.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bytrelle::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

TEST(ProgressLine, ShowsAfterASecondAndIsErased) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressLine line(out, "d.bin", 200, start);
        line.Show({50, 1500}, start + 900ms);
        EXPECT_EQ(out.str(), ""); // not yet a second
        line.Show({50, 3000}, start + 1500ms);
        EXPECT_EQ(out.str(), "\rbytrelle-cli: d.bin: offset 50 of 200 (25%), 3000 fields, 2000 fields/s\x1b[K");
        out.str("");
        line.Show({60, 3100}, start + 1600ms);
        EXPECT_EQ(out.str(), ""); // shown a moment ago
        line.Show({200, 4000}, start + 2000ms);
        EXPECT_EQ(out.str(), "\rbytrelle-cli: d.bin: offset 200 of 200 (100%), 4000 fields, 2000 fields/s\x1b[K");
        out.str("");
        line.Clear();
        EXPECT_EQ(out.str(), "\r\x1b[K");
        out.str("");
        line.Clear();
    }
    EXPECT_EQ(out.str(), ""); // erased once only
}

// A sample's size is not known, and an offset moved past the data's end has no share of it.
TEST(ProgressLine, TextsWithoutAShareOfTheSize) {
    std::ostringstream out;
    const ProgressLine sample(out, "out.bin", 0, Clock::time_point{});
    EXPECT_EQ(sample.Text({5, 10}, 2s), "bytrelle-cli: out.bin: offset 5, 10 fields, 5 fields/s");
    const ProgressLine data(out, "d.bin", 4, Clock::time_point{});
    EXPECT_EQ(data.Text({9, 0}, 0s), "bytrelle-cli: d.bin: offset 9, 0 fields");
}

TEST(ProgressLine, ARunThatEndsEarlyLeavesNoTrace) {
    std::ostringstream out;
    const Clock::time_point start{};
    {
        ProgressLine line(out, "d.bin", 10, start);
        line.Show({1, 1}, start + 10ms);
    }
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace bytrelle::cli
