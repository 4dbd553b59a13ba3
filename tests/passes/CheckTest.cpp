// Syntax Check: the front end, the structure pass and the validation pass together.
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"
#include "passes/AnalysisPipeline.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

struct CheckCase {
    const char* name;
    const char* script;
    bool ok;
    const char* message;
    int line;
    int column;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, ReportTheOutcome) {
    const CheckCase& c = GetParam();
    Analysis analysis;
    const Diagnostic diagnostic = Check(analysis, c.script);
    EXPECT_EQ(diagnostic.Ok(), c.ok);
    EXPECT_EQ(diagnostic.message, c.message);
    if (diagnostic.kind == DiagnosticKind::Validation) {
        EXPECT_EQ(analysis.Failure().Message, c.message); // the analysis keeps its failed check
    }
    if (!c.ok) {
        EXPECT_EQ(diagnostic.kind, c.line == -1 ? DiagnosticKind::Validation : DiagnosticKind::Syntax);
        EXPECT_EQ(diagnostic.position.line, c.line);
        EXPECT_EQ(diagnostic.position.column, c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pipeline, CheckCases,
    testing::Values(
        CheckCase{"valid", "options { endian = little; }; struct S { uint a; }; S $s;", true, "", 0, 0},
        CheckCase{"big_endian", "options { endian = big; }; x;", true, "", 0, 0},
        CheckCase{"option_name_is_exact", "options { Endian = big; }; x;", false, "invalid option:Endian", -1, -1},
        CheckCase{"endian_value_is_exact", "options { endian = Big; }; x;", false, "Invalid endian value:Big", -1, -1},
        CheckCase{"endian_number", "options { endian = 0x1; }; x;", false, "Invalid endian value:1", -1, -1},
        CheckCase{"last_failure_wins", "options { endian = little; align = 4; }; uchar a[0]; x;", false,
                  "array index can not be lower than 1", -1, -1},
        CheckCase{"option_after_array_check", "options { align = 4; }; x;", false, "invalid option:align", -1, -1},
        CheckCase{"member_size_zero", "struct S { uchar a[0]; }; x;", false, "array index can not be lower than 1", -1, -1},
        CheckCase{"hex_size_negative", "struct S { uchar a[0x80000000]; }; x;", false,
                  "array index can not be lower than 1", -1, -1},
        CheckCase{"data_item_size_zero", "uchar $d[0];", false, "array index can not be lower than 1", -1, -1},
        CheckCase{"data_item_size_in_block", "while (1) { if (a) uchar $d[0]; }", false,
                  "array index can not be lower than 1", -1, -1},
        CheckCase{"identifier_size_unchecked", "uchar $d[n]; Undeclared $x;", true, "", 0, 0},
        CheckCase{"syntax_error_position", "x;\r\nuint b;", false, "no viable alternative at input uint", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Check, RegistersDeclarations) {
    Analysis analysis;
    std::vector<std::string> notices;
    analysis.Symbols().SetNoticeWriter([&](const std::string& line) { notices.push_back(line); });
    ASSERT_TRUE(Check(analysis,
                      "options { endian = 0x10; foo = bar; };"
                      "struct S { uint a; uchar b[4]; }; struct S { ushort c; };"
                      "uint enum E { A = 1, B = 0x20, }; uchar set F { X : 1, Y : 33, };"
                      "uint Count; uchar Name[0x10]; uint Count; x;").Ok() == false);
    EXPECT_EQ(analysis.GetOption("endian"), "16");
    EXPECT_EQ(analysis.GetOption("foo"), "bar");
    const StructDefinition* s = analysis.Symbols().FindStruct("S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(analysis.EnumValueName("E", 32), "B");
    EXPECT_EQ(s->Members.size(), 1u); // the second S replaced the first
    EXPECT_EQ(analysis.SetValueText("F", 1), "[X,Y]");
    ASSERT_NE(analysis.Symbols().FindVariable("Name"), nullptr);
    EXPECT_EQ(analysis.Symbols().FindVariable("Name")->Count, 16);
    EXPECT_EQ(analysis.Symbols().FindVariable("S"), nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{"Variable Count already declared!"});
}

TEST(Check, LiteralsThatDoNotConvertAreRejected) {
    for (const char* script : {"struct S { uchar a[99999999999]; }; x;", "x = 99999999999;",
                               "x = 0x123456789;"}) {
        Analysis analysis;
        const Diagnostic diagnostic = Check(analysis, script);
        EXPECT_EQ(diagnostic.kind, DiagnosticKind::Conversion) << script;
        EXPECT_NE(diagnostic.message.find("is not a valid integer value"), std::string::npos);
    }
}

// A call names a built-in function and passes it as many arguments as it takes; the error
// stands at the function's name, in the text as given. Every call is checked, the last failing
// check is reported, and a call that fits leaves the script accepted.
TEST(Check, CallsOfBuiltinFunctions) {
    struct Case {
        const char* script;
        const char* message; // "" for an accepted script
        ScriptPosition where;
    };
    const Case cases[] = {
        {"pos(); size(); seek(1); skip(2); align(4); x = seek(pos() + skip(size()));", "", {-1, -1}},
        {"x = foo();", "Unknown function foo", {1, 5}},
        {"Pos();", "Unknown function Pos", {1, 1}},
        {"seek();", "Function seek takes 1 argument", {1, 1}},
        {"align(1, 2);", "Function align takes 1 argument", {1, 1}},
        {"x =\r\n  pos(1) + 1;", "Function pos takes 0 arguments", {2, 3}},
        {"seek(bar(1));", "Unknown function bar", {1, 6}},
        {"\r\n\t while (1) { size(x); }", "Function size takes 0 arguments", {2, 15}},
        {"foo(); if (a) b(); else skip();", "Function skip takes 1 argument", {1, 25}},
        {"foo(); uchar $d[0];", "array index can not be lower than 1", {-1, -1}},
        {"options { align = 1; }; x = // here\r\n foo();", "Unknown function foo", {2, 2}},
    };
    for (const Case& c : cases) {
        Analysis analysis;
        const Diagnostic diagnostic = Check(analysis, c.script);
        EXPECT_EQ(diagnostic.message, c.message) << c.script;
        EXPECT_EQ(diagnostic.kind, *c.message ? DiagnosticKind::Validation : DiagnosticKind::None)
            << c.script;
        EXPECT_EQ(diagnostic.position.line, c.where.line) << c.script;
        EXPECT_EQ(diagnostic.position.column, c.where.column) << c.script;
    }
}

// Positions are those of the text as given, before the blanks at both ends are trimmed.
TEST(Check, SyntaxErrorPositionsCountInTheUntrimmedText) {
    Analysis analysis;
    const Diagnostic diagnostic = Check(analysis, "\r\n\r\n  x;\r\n  uint b;\r\n");
    EXPECT_EQ(diagnostic.position.line, 4);
    EXPECT_EQ(diagnostic.position.column, 3);
}

} // namespace
} // namespace bytrelle
