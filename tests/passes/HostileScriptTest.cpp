// Hostile scripts: each row ends with a clear outcome, never a crash. Elsewhere: nesting
// beyond the limit (ParserTest DeepNestingIsASyntaxError), a struct that contains itself
// (EvalCases), "while (1) ;" cancelled (Eval.ProgressHookCancels) and runaway sample data
// (Generate.RunawayOutputIsStopped).
#include "EvaluatorTestSupport.h"
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

using testing_support::ApplyScript;

constexpr size_t kTenMiB = size_t{10} << 20;

struct HostileCase {
    const char* name;
    std::string script;
    std::vector<std::uint8_t> bytes;
    bool ok;             // the script passed the check
    std::string report;  // the decoded tree
    std::string error;   // of the evaluation, or the check's message when it failed
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::vector<HostileCase> Cases() {
    const std::string tenMiBName(kTenMiB, 'n');
    return {
        {"ten-mib-comment", "/*" + std::string(kTenMiB, '*') + "*/ uchar $a;", {7}, true,
         "    -uchar $a:7\n", ""},
        {"ten-mib-field-name", "uchar $" + tenMiBName + ";", {7}, true,
         "    -uchar $" + tenMiBName + ":7\n", ""},
        {"ten-mib-number-of-zeros", "int n; n = " + std::string(kTenMiB, '0') + "2; uchar $a[n];",
         {7, 8}, true, "    +uchar $a[2]\n        -uchar $a[0]:7\n        -uchar $a[1]:8\n", ""},
        // A character that begins no token is an error, shown as the character itself.
        {"nul-bytes-are-rejected", std::string("uchar $a;\0\0 uchar $b;", 21), {1, 2}, false, "",
         std::string("no viable alternative at character \0", 36)},
        {"invalid-utf8-in-a-comment", "uchar $a; /* \xff\xfe\xc3 */ uchar $b;", {1, 2}, true,
         "    -uchar $a:1\n    -uchar $b:2\n", ""},
        // Each byte that is not UTF-8 becomes U+FFFD, the replacement character.
        {"invalid-utf8-in-a-field-name", "uchar $a\xff\xc3;", {1}, true,
         "    -uchar $a\xEF\xBF\xBD\xEF\xBF\xBD:1\n", ""},
        {"nesting-beyond-the-limit", "int x; x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";",
         {}, false, "", "nesting too deep"},
    };
}

class HostileScripts : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileScripts, EndClearly) {
    const HostileCase& c = GetParam();
    const auto applied = ApplyScript(c.script, c.bytes);
    EXPECT_EQ(applied.ok, c.ok);
    EXPECT_EQ(applied.report, c.report);
    if (c.ok) {
        EXPECT_EQ(applied.error, c.error);
    } else {
        Analysis analysis;
        const Diagnostic diagnostic = Check(analysis, c.script);
        EXPECT_FALSE(diagnostic.Ok());
        EXPECT_EQ(diagnostic.message, c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostileScripts, testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) if (ch == '-') ch = '_';
                             return name;
                         });

TEST(HostileScripts, ThirtyDigitLiteralIsNotAnInteger) {
    for (const char* script : {"int x; x = 123456789012345678901234567890;",
                               "uchar $a[123456789012345678901234567890];"}) {
        Analysis analysis;
        const Diagnostic diagnostic = Check(analysis, script);
        EXPECT_EQ(diagnostic.kind, DiagnosticKind::Conversion) << script;
        EXPECT_EQ(diagnostic.message, "'123456789012345678901234567890' is not a valid integer value");
    }
}

} // namespace
} // namespace bytrelle
