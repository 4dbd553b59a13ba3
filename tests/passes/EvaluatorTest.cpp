// The evaluator: scripts over a few bytes and the result trees they give.
#include "EvaluatorTestSupport.h"
#include "result/ByteStream.h"
#include "symbols/Analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>

namespace bytrelle {
namespace {

using testing_support::ApplyScript;
using Bytes = std::vector<std::uint8_t>;

struct EvalCase {
    const char* name;
    const char* script;
    Bytes data;
    const char* report; // the report lines below the root
    const char* error;  // the evaluation error, or ""
};
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

class EvalCases : public testing::TestWithParam<EvalCase> {};

TEST_P(EvalCases, Decode) {
    const EvalCase& c = GetParam();
    const auto applied = ApplyScript(c.script, c.data);
    EXPECT_TRUE(applied.ok);
    if (c.report) {
        EXPECT_EQ(applied.report, c.report);
    }
    EXPECT_EQ(applied.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Eval, EvalCases,
    testing::Values(
        EvalCase{"int_little_endian", "int $n;", {0x12, 0x34, 0x56, 0x78}, "    -int $n:2018915346\n", ""},
        EvalCase{"int_big_endian", "options { endian = big; }; int $n;", {0x12, 0x34, 0x56, 0x78},
                 "    -int $n:305419896\n", ""},
        EvalCase{"short_and_ushort_of_ffff", "short $a; ushort $b;", {0xFF, 0xFF, 0xFF, 0xFF},
                 "    -short $a:-1\n    -ushort $b:65535\n", ""},
        EvalCase{"char_and_uchar_of_ff", "uint a; uint b; uint c; a = char $a; b = uchar $b; c = a == b; uchar $x[c];",
                 {0xFF, 0xFF, 7}, "    -char $a:-1\n    -uchar $b:255\n    -uchar $x:7\n", ""},
        EvalCase{"array_counts", "uint z; z = 0; uchar $one[1]; uchar $none[z]; uchar $b[2];", {1, 2, 3},
                 "    -uchar $one:1\n    +uchar $b[2]\n        -uchar $b[0]:2\n        -uchar $b[1]:3\n", ""},
        EvalCase{"undeclared_count_reads_nothing", "uchar $b[n]; uchar $c;", {9, 9},
                 "    -uchar $c:9\n", ""},
        EvalCase{"struct_array", "struct P { uchar x; uchar y; }; P $p[2];", {1, 2, 3, 4},
                 "    +P $p[2]\n        +$p[0]\n            -uchar x:1\n            -uchar y:2\n"
                 "        +$p[1]\n            -uchar x:3\n            -uchar y:4\n", ""},
        EvalCase{"single_struct", "struct P { uchar x; ushort y[2]; }; P $p;", {1, 2, 0, 3, 0},
                 "    +P $p\n        -uchar x:1\n        +ushort y[2]\n            -ushort y[0]:2\n"
                 "            -ushort y[1]:3\n", ""},
        EvalCase{"enum_and_set", "uchar enum E { A = 1, B = 2, }; uchar set F { X : 1, Y : 2, }; E $e; F $f;",
                 {2, 3}, "    -E $e:B\n    -F $f:[X,Y]\n", ""},
        EvalCase{"read_past_end", "uchar $a; ushort $b;", {1, 2}, "    -uchar $a:1\n", "Stream read error"},
        EvalCase{"unknown_type", "uchar $a; Foo $b;", {1, 2}, "    -uchar $a:1\n", "can not find type nameFoo"},
        EvalCase{"unknown_type_array_stays_open", "Foo $b[2];", {1, 2},
                 "    +Foo $b[2]\n        -Unprocessed Data\n", "can not find type nameFoo"},
        EvalCase{"one_unread_byte_is_not_unprocessed", "uchar $a;", {1, 2}, "    -uchar $a:1\n", ""},
        EvalCase{"two_unread_bytes_are_unprocessed", "uchar $a;", {1, 2, 3},
                 "    -uchar $a:1\n    -Unprocessed Data\n", ""},
        EvalCase{"read_until_zero", "uint c; while ((uchar $s) != 0) c++;", {5, 6, 0, 9},
                 "    -uchar $s:5\n    -uchar $s:6\n    -uchar $s:0\n", ""},
        EvalCase{"division_by_zero", "uint a; a = 1 / 0; uchar $x;", {1}, "", "Division by zero"},
        EvalCase{"integer_overflow", "int a; a = (0 - 2147483647 - 1) / -1;", {}, "", "Integer overflow"},
        EvalCase{"self_containing_struct", "struct S { uchar a; S s; }; S $s;", Bytes(5000, 1),
                 nullptr, "Struct nesting too deep: S"}),
    [](const auto& info) { return std::string(info.param.name); });

// Expressions: the value of x after "x = <expr>;", checked through a marker read when x holds
// it. Every operator, with equal operands too; the comparisons also with the left operand
// smaller and greater, with negative values and with hex literals that look unsigned (they are
// the same 32-bit patterns, and compare as signed values).
TEST(Eval, ExpressionValues) {
    struct Case {
        const char* expr;
        std::int32_t value;
    };
    const Case cases[] = {
        // comparisons
        {"1 < 2", 1},           {"2 < 2", 0},          {"3 < 2", 0},        {"-1 < 0", 1},
        {"0xFFFFFFFF < 0", 1},  {"0x80000000 < 0x7FFFFFFF", 1},
        {"2 <= 1", 0},          {"2 <= 2", 1},         {"1 <= 2", 1},       {"-2 <= -2", 1},
        {"0xFFFFFFFF <= -1", 1}, {"0 <= 0x80000000", 0},
        {"2 > 1", 1},           {"2 > 2", 0},          {"1 > 2", 0},        {"0 > -1", 1},
        {"0 > 0xFFFFFFFF", 1},  {"0x7FFFFFFF > 0x80000000", 1},
        {"2 >= 1", 1},          {"2 >= 2", 1},         {"1 >= 2", 0},       {"-3 >= -3", 1},
        {"-1 >= 0xFFFFFFFF", 1}, {"0x80000000 >= 0", 0},
        {"3 == 3", 1},          {"3 == 4", 0},         {"0xFFFFFFFF == -1", 1}, {"-2 == 0xFFFFFFFE", 1},
        {"3 != 3", 0},          {"3 != 4", 1},         {"0x80000000 != 0 - 2147483647 - 1", 0},
        // arithmetic: 32 bits that wrap; division and remainder are signed
        {"2147483647 + 2", -2147483647}, {"2 - 5", -3}, {"5 - 5", 0},       {"0x80000000 - 1", 2147483647},
        {"0x7FFFFFFF * 2", -2}, {"-3 * -3", 9},        {"0xFFFFFFFF * 0xFFFFFFFF", 1},
        {"-7 / 2", -3},         {"7 / -2", -3},        {"7 / 7", 1},        {"-8 / -8", 1},
        {"0xFFFFFFFF / 2", 0},
        {"-7 % 2", -1},         {"7 % -2", 1},         {"7 % 7", 0},        {"0xFFFFFFFF % 7", -1},
        // shifts take the count modulo 32; ">>" fills with zeros
        {"1 << 33", 2},         {"-1 >> 28", 15},      {"1 << 31", -2147483647 - 1},
        {"0x80000000 >> 31", 1}, {"5 >> 0", 5},        {"-1 << 32", -1},
        // bits
        {"6 & 3 ^ 1 | 8", 11},  {"0xFFFFFFFF & -2", -2}, {"5 & 5", 5},      {"0x80000000 | 1", -2147483647},
        {"5 | 5", 5},           {"-1 ^ 0x0F", -16},    {"5 ^ 5", 0},
        // "&&" gives its right side's value, "||" 1 or its right side's value
        {"3 && 5", 5},          {"0 && y++", 0},       {"5 && 5", 5},       {"-1 && 0xFFFFFFFF", -1},
        {"0 && 0", 0},          {"0 || 7", 7},         {"2 || y++", 1},     {"5 || 5", 1},
        {"0 || 0", 0},          {"0 || -1", -1},
        // unary operators
        {"!0", 1},              {"!5", 0},             {"!-1", 0},          {"!0x80000000", 0},
        {"~0", -1},             {"~-1", 0},            {"~0x80000000", 2147483647},
        {"-(-5)", 5},           {"-0", 0},             {"-0x80000000", -2147483647 - 1},
        // steps and assignment; an undeclared name (u) reads as -1
        {"u++", -1},            {"++u", 0},            {"u--", -1},         {"--u", -2},
        {"y", 0},               {"y--", 0},            {"--y", -1},         {"(y = 4) + y", 8},
    };
    for (const Case& c : cases) {
        // The value as a hex literal: a decimal one can not spell -2147483648.
        char value[16];
        std::snprintf(value, sizeof value, "0x%08X", static_cast<std::uint32_t>(c.value));
        const std::string script = std::string("int x; int y; x = ") + c.expr +
                                   "; y = 0; while (y < 1) { if (x == " + value +
                                   ") uchar $ok; y++; }";
        const auto applied = ApplyScript(script, {1});
        EXPECT_EQ(applied.report, "    -uchar $ok:1\n") << c.expr << " " << applied.error;
    }
}

TEST(Eval, SwitchAndBreak) {
    struct Case {
        const char* body;
        int value;
        const char* marks; // which of $a..$d were read, in order
    };
    // Each case reads one marker byte per statement that runs.
    const char* body = "switch (v) { uchar $pre; case 1: uchar $a; uchar $b; case 2: case 3: uchar $c; default: uchar $d; }";
    const Case cases[] = {
        {body, 1, "ab" "d"}, {body, 2, "cd"}, {body, 3, "cd"}, {body, 9, "d"},
        {"switch (v) { case 1: uchar $a; break; default: uchar $d; }", 1, "a"},
        {"switch (v) { case 1: case 2: uchar $b; }", 1, "b"},
        {"switch (v) { case 1: case 2: uchar $b; }", 2, "b"},
        {"switch (v) { case 1: uchar $a; case 2: uchar $b; }", 3, ""},
        {"while (1) { switch (v) { case 1: break; } uchar $a; } uchar $d;", 1, "d"},
        {"while (1) { uchar $a; switch (v) { case 1: uchar $b; } break; }", 1, "ab"},
        {"break; uchar $a;", 1, "a"},
        // a case repaired without its label fails only where it is reached (ErrorsSayWhere)
        {"switch (v) { case 1: break; case : uchar $b; }", 1, ""},
    };
    for (const Case& c : cases) {
        const std::string script = std::string("int v; v = ") + std::to_string(c.value) + "; " + c.body;
        const auto applied = ApplyScript(script, Bytes(8, 1));
        std::string marks;
        for (size_t at = applied.report.find('$'); at != std::string::npos; at = applied.report.find('$', at + 1))
            marks += applied.report[at + 1];
        EXPECT_EQ(marks, c.marks) << c.body << " with " << c.value << ": " << applied.error;
    }
}

TEST(Eval, ErrorsAreReportedNotShownAndTheTreeKeepsWhatWasRead) {
    const auto applied = ApplyScript("uchar $a; int $b;", {1, 2});
    EXPECT_TRUE(applied.ok);
    EXPECT_EQ(applied.error, "Stream read error");
    EXPECT_EQ(applied.report, "    -uchar $a:1\n");
    EXPECT_EQ(applied.position, 2);
}

// An error is reported at the innermost statement or data item being evaluated, in the text
// as given; the messages stay as they are.
TEST(Eval, ErrorsSayWhere) {
    struct Case {
        const char* script;
        std::vector<std::uint8_t> bytes;
        const char* error;
        ScriptPosition where;
    };
    const Case cases[] = {
        {"uchar $a; int $b;", {1, 2}, "Stream read error", {1, 11}},
        {"uint n;\r\nn = uchar $x;", {}, "Stream read error", {2, 5}},
        {"uint x;\r\nx = 0;\r\nif (1)\r\n  x = 1 / x;", {}, "Division by zero", {4, 3}},
        {"uint x;\r\nx = 0;\r\nwhile (1 / x) ;", {}, "Division by zero", {3, 1}},
        {"\r\n\r\n   uchar $a;", {}, "Stream read error", {3, 4}},
        {"S2 $s;", {1}, "can not find type nameS2", {1, 1}},
        {"int x; x = 1; switch (x) { case 1: uchar $a; case : uchar $b; }", {1},
         "MismatchedTokenException(-1<>3)", {1, 46}},
        // the check lets literals pass behind a repaired enum: one that does not fit fails
        // where its value is used, and only there
        {"uchar enum E { A =, }; 3333333333333;", {}, "'3333333333333' is not a valid integer value",
         {1, 24}},
        {"uchar enum E { A =, }; uchar $a; uchar $b[99999999999];", {1},
         "'99999999999' is not a valid integer value", {1, 34}},
        {"uchar enum E { A =, }; int v; switch (v) { case 1: ; case 99999999999: ; }", {},
         "'99999999999' is not a valid integer value", {1, 54}},
        {"uchar enum E { A =, }; if (0) 3333333333333;", {}, "", {-1, -1}},
    };
    for (const Case& c : cases) {
        const auto applied = ApplyScript(c.script, c.bytes);
        EXPECT_EQ(applied.error, c.error) << c.script;
        EXPECT_EQ(applied.where.line, c.where.line) << c.script;
        EXPECT_EQ(applied.where.column, c.where.column) << c.script;
    }
}

// pos() and size() tell; seek, skip and align move the reading position and give the new one.
// A jump back reads bytes again, so the tree holds fields out of offset order.
TEST(Eval, CallsMoveTheReadingPosition) {
    const Bytes data{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* script;
        const char* report;
        std::int64_t position; // after the run
    };
    const Case cases[] = {
        {"uchar $a; seek(8); ushort $b; seek(1); uchar $c;",
         "    -uchar $a:1\n    -ushort $b:2569\n    -uchar $c:2\n    -Unprocessed Data\n", 2},
        {"uint n; n = size(); seek(n - 1); uchar $last;", "    -uchar $last:10\n", 10},
        {"uchar $a; skip(2); uchar $b; align(4); uchar $c; align(1); align(5); uchar $d;",
         "    -uchar $a:1\n    -uchar $b:4\n    -uchar $c:5\n    -uchar $d:6\n    -Unprocessed Data\n", 6},
        {"uint p; uchar $a[3]; p = pos(); seek(0); uchar $b[p];",
         "    +uchar $a[3]\n        -uchar $a[0]:1\n        -uchar $a[1]:2\n        -uchar $a[2]:3\n"
         "    +uchar $b[3]\n        -uchar $b[0]:1\n        -uchar $b[1]:2\n        -uchar $b[2]:3\n"
         "    -Unprocessed Data\n", 3},
        {"seek(size()); skip(0); align(5);", "", 10},
        {"uchar $a; seek(skip(3) + 4); uchar $b;", "    -uchar $a:1\n    -uchar $b:9\n", 9},
        {"while (pos() + 3 < size()) { skip(3); uchar $x; }",
         "    -uchar $x:4\n    -uchar $x:8\n    -Unprocessed Data\n", 8},
        // operands are evaluated left to right: pos() gives 0 before skip moves to 2 (0 - 2 + 8)
        {"seek(pos() - skip(2) + 8); uchar $x;", "    -uchar $x:7\n    -Unprocessed Data\n", 7},
    };
    for (const Case& c : cases) {
        const auto applied = ApplyScript(c.script, data);
        EXPECT_EQ(applied.error, "") << c.script;
        EXPECT_EQ(applied.report, c.report) << c.script;
        EXPECT_EQ(applied.position, c.position) << c.script;
    }
}

// Errors of calls stop the evaluation at the call's name; what was read stays.
TEST(Eval, CallErrorsSayWhatAndWhere) {
    struct Case {
        const char* script;
        const char* error;
        ScriptPosition where;
    };
    const Case cases[] = {
        {"uchar $a;\r\n  seek(5);", "Jump to 5 is beyond the end of the data (4 bytes)", {2, 3}},
        {"skip(-1);", "Jump to 4294967295 is beyond the end of the data (4 bytes)", {1, 1}},
        {"uint x; seek(3); x = skip(2);", "Jump to 5 is beyond the end of the data (4 bytes)", {1, 22}},
        {"uchar $a; align(0);", "align(0): the alignment must be at least 1", {1, 11}},
        {"seek(3); align(8);", "Jump to 8 is beyond the end of the data (4 bytes)", {1, 10}},
        {"seek(uint $o);", "Jump to 84148994 is beyond the end of the data (4 bytes)", {1, 1}},
        {"seek(3); seek(ushort $o);", "Stream read error", {1, 15}},
    };
    for (const Case& c : cases) {
        const auto applied = ApplyScript(c.script, {2, 3, 4, 5});
        EXPECT_EQ(applied.error, c.error) << c.script;
        EXPECT_EQ(applied.where.line, c.where.line) << c.script;
        EXPECT_EQ(applied.where.column, c.where.column) << c.script;
    }
}

// Loops that never end, with and without reading, reach the hook; so does a stop asked for
// before the first statement.
TEST(Eval, ProgressHookCancels) {
    struct Case {
        const char* script;
        int cancelAt; // the call of the hook that answers true
        const char* report;
    };
    const Case cases[] = {
        {"while (1) ;", 3, "    -Unprocessed Data\n"},
        {"uchar $a; while (1) { ; }", 3, "    -uchar $a:1\n    -Unprocessed Data\n"},
        {"while (1) { uchar $a; seek(0); }", 3, nullptr},
        {"uchar $a;", 1, "    -Unprocessed Data\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        int calls = 0;
        options.progress = [&](const EvaluationProgress&) { return ++calls == c.cancelAt; };
        const auto applied = ApplyScript(c.script, {1, 2, 3}, options);
        EXPECT_EQ(applied.error, "Evaluation cancelled") << c.script;
        EXPECT_EQ(applied.where.line, -1) << c.script; // stopped by the user, not by the script
        EXPECT_EQ(calls, c.cancelAt) << c.script;
        if (c.report) {
            EXPECT_EQ(applied.report, c.report) << c.script;
        }
    }
}

// Running out of memory ends the evaluation like an error of the script: what was decoded or
// generated before stays, and the message counts the fields. The hook stands in for the
// allocation that fails, as the fields reach two.
TEST(Eval, OutOfMemoryEndsLikeAnError) {
    RunOptions options;
    options.progressInterval = 1;
    options.progress = [](const EvaluationProgress& reached) {
        if (reached.fields == 2) throw std::bad_alloc();
        return false;
    };
    const std::string script = "uchar $a; ushort $b; uchar $c;";
    const auto applied = ApplyScript(script, {1, 2, 0, 3, 4, 5}, options);
    EXPECT_EQ(applied.error, "Out of memory after 2 fields");
    EXPECT_EQ(applied.report, "    -uchar $a:1\n    -ushort $b:2\n    -Unprocessed Data\n");
    EXPECT_EQ(applied.where.line, 1);
    EXPECT_EQ(applied.where.column, 22); // the statement that was running
    std::vector<std::uint8_t> bytes;
    const Diagnostic generated = DataSession::Generate(script, bytes, options);
    EXPECT_EQ(generated.kind, DiagnosticKind::Evaluation);
    EXPECT_EQ(generated.message, "Out of memory after 2 fields");
    EXPECT_EQ(bytes.size(), 3u);
}

TEST(Eval, ValidationErrorsStopBeforeReading) {
    const auto applied = ApplyScript("options { align = 1; }; uchar $a;", {1, 2, 3});
    EXPECT_FALSE(applied.ok);
    EXPECT_EQ(applied.report, "");
}

} // namespace
} // namespace bytrelle

namespace bytrelle {
namespace {

std::vector<std::uint8_t> GenerateBytes(const std::string& script, std::uint32_t seed,
                                        std::string* error = nullptr,
                                        std::int64_t limit = std::int64_t{1} << 30) {
    Analysis analysis;
    ByteStream output;
    RunOptions options;
    options.seed = seed;
    options.maxSampleBytes = limit;
    const Diagnostic diagnostic = Generate(analysis, script, output, options);
    if (error && diagnostic.kind == DiagnosticKind::Evaluation) *error = diagnostic.message;
    return output.Buffer();
}

TEST(Generate, WritesTypedValuesInTheScriptsByteOrder) {
    // An int written big-endian reads back the same; the short's bytes match its value.
    const auto big = GenerateBytes("options { endian = big; }; int $v;", 1);
    ASSERT_EQ(big.size(), 4u);
    const auto little = GenerateBytes("int $v;", 1);
    ASSERT_EQ(little.size(), 4u);
    EXPECT_EQ(big[0], little[3]); // the same draw, opposite byte orders
    EXPECT_EQ(big[3], little[0]);
    EXPECT_EQ(GenerateBytes("int $v;", 1), GenerateBytes("int $v;", 1)); // a seed repeats
    EXPECT_NE(GenerateBytes("int $v[4];", 1), GenerateBytes("int $v[4];", 2));
}

TEST(Generate, RangesAndCounts) {
    const auto bytes = GenerateBytes("uchar $c[5000]; char $d[5000]; ushort $s[2000];", 3);
    ASSERT_EQ(bytes.size(), 14000u);
    for (size_t i = 0; i < 10000; ++i) EXPECT_NE(bytes[i], 0xFF);
    for (size_t i = 10000; i < bytes.size(); i += 2)
        EXPECT_FALSE(bytes[i] == 0xFF && bytes[i + 1] == 0xFF);
    // Fields are independent: 1000 ints are not all one value.
    const auto ints = GenerateBytes("int $v[1000];", 4);
    EXPECT_NE(std::vector<std::uint8_t>(ints.begin(), ints.begin() + 4),
              std::vector<std::uint8_t>(ints.begin() + 4, ints.begin() + 8));
    // A set with one item always gives 0; a struct element yields 0.
    EXPECT_EQ(GenerateBytes("ushort set F { A : 1, }; F $f;", 5), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(GenerateBytes("struct S { uchar a; }; int n; n = S $s; uchar $x[n];", 5).size(), 1u);
}

// Moving the write position past the end fills the gap with zero bytes; size() is the size
// written so far, and a move back overwrites.
TEST(Generate, CallsMoveTheWritePosition) {
    const std::pair<const char*, Bytes> cases[] = {
        {"options { endian = big; }; ushort set F { A : 1, }; F $f; seek(4); skip(1); F $g;",
         {0, 0, 0, 0, 0, 0, 0}},
        {"uchar set F { A : 1, }; F $f; align(4); F $g; align(4); align(4);", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"uchar set F { A : 1, }; uint n; seek(3); n = size(); seek(1); F $f[n]; n = size(); skip(n);",
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [script, bytes] : cases) {
        std::string error;
        EXPECT_EQ(GenerateBytes(script, 7, &error), bytes) << script;
        EXPECT_EQ(error, "") << script;
    }
    // Values written before a jump back stay unless overwritten.
    const auto bytes = GenerateBytes("uchar set F { A : 1, }; int $a; seek(1); F $f;", 8);
    const auto alone = GenerateBytes("int $a;", 8);
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], alone[0]);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], alone[2]);
    std::string error;
    EXPECT_EQ(GenerateBytes("uchar $a; seek(0x100001);", 9, &error, 1 << 20).size(), 1u);
    EXPECT_EQ(error, "Sample data exceeds 1 MiB");
    EXPECT_EQ(GenerateBytes("uchar $a; skip(0xFFFFF);", 9, &error, 1 << 20).size(), 1u << 20);
}

TEST(Generate, RunawayOutputIsStopped) {
    std::string error;
    const auto bytes = GenerateBytes("while (1) int $v[1000];", 6, &error, 1 << 20);
    EXPECT_EQ(error, "Sample data exceeds 1 MiB");
    EXPECT_EQ(bytes.size(), static_cast<size_t>(1) << 20);
}

} // namespace
} // namespace bytrelle
