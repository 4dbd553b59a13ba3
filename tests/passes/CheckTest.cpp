// Syntax Check: the front end, the structure pass and the validation pass together.
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"
#include "passes/AnalysisPipeline.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

// One script and the whole diagnostic expected for it. An accepted script expects an empty message
// and -1 for both line and column. Where several validation checks fail, the row holds the last
// one; a literal that does not convert is reported even when a check before it has failed, as in
// "uchar $d[0]; x = 5000000000;", which expects column 18 and not 10.
struct CheckCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    const char* script;
    DiagnosticKind kind; // None for an accepted script
    MessageCode code;
    const char* message;
    // Counted from 1, with "\r\n" as one line break.
    int line; // of the token that failed, in the text as given
    // Counted from 1, with a tab as one column: in "\tB = 0xFFFFFFFFF" the literal stands at
    // column 6.
    int column;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, ReportTheOutcome) {
    const CheckCase& c = GetParam();
    Analysis analysis;
    const Diagnostic diagnostic = Check(analysis, c.script);
    EXPECT_EQ(diagnostic.kind, c.kind);
    EXPECT_EQ(diagnostic.code, c.code);
    EXPECT_EQ(diagnostic.message, c.message);
    // Only validation rows look at the failure stored in the analysis; for syntax and conversion
    // errors the returned diagnostic alone is compared.
    if (diagnostic.kind == DiagnosticKind::Validation) {
        EXPECT_EQ(analysis.Failure().Message, c.message); // the analysis keeps its failed check
    }
    EXPECT_EQ(diagnostic.position.line, c.line);
    EXPECT_EQ(diagnostic.position.column, c.column);
}

// A bare None in the rows is the message code, brought in by the using enum below; these constants
// keep the kind's None apart from it.
constexpr DiagnosticKind kOk = DiagnosticKind::None;
constexpr DiagnosticKind kSyntax = DiagnosticKind::Syntax;
constexpr DiagnosticKind kValidation = DiagnosticKind::Validation;
constexpr DiagnosticKind kConversion = DiagnosticKind::Conversion;
using enum MessageCode;

// The checks fail at the token that caused them: an option's name, an endian value, a constant
// array size, a literal that does not convert.
INSTANTIATE_TEST_SUITE_P(
    Pipeline, CheckCases,
    testing::Values(
        CheckCase{"valid", "options { endian = little; }; struct S { uint a; }; S $s;", kOk, None, "", -1, -1},
        CheckCase{"big_endian", "options { endian = big; }; x;", kOk, None, "", -1, -1},
        CheckCase{"option_name_is_exact", "options { Endian = big; }; x;", kValidation, InvalidOption,
                  "invalid option:Endian", 1, 11},
        CheckCase{"endian_value_is_exact", "options { endian = Big; }; x;", kValidation, InvalidEndian,
                  "Invalid endian value:Big", 1, 20},
        CheckCase{"endian_number", "options { endian = 0x1; }; x;", kValidation, InvalidEndian,
                  "Invalid endian value:1", 1, 20},
        CheckCase{"last_failure_wins", "options { endian = little; align = 4; }; uchar a[0]; x;", kValidation,
                  ArraySizeTooLow, "array index can not be lower than 1", 1, 50},
        CheckCase{"option_after_array_check", "options { align = 4; }; x;", kValidation, InvalidOption,
                  "invalid option:align", 1, 11},
        CheckCase{"member_size_zero", "struct S { uchar a[0]; }; x;", kValidation, ArraySizeTooLow,
                  "array index can not be lower than 1", 1, 20},
        CheckCase{"hex_size_negative", "struct S { uchar a[0x80000000]; }; x;", kValidation, ArraySizeTooLow,
                  "array index can not be lower than 1", 1, 20},
        CheckCase{"data_item_size_zero", "uchar $d[0];", kValidation, ArraySizeTooLow,
                  "array index can not be lower than 1", 1, 10},
        CheckCase{"data_item_size_in_block", "while (1) { if (a) uchar $d[0]; }", kValidation, ArraySizeTooLow,
                  "array index can not be lower than 1", 1, 29},
        CheckCase{"identifier_size_unchecked", "uchar $d[n]; Undeclared $x;", kOk, None, "", -1, -1},
        CheckCase{"leading_blank_lines_counted", "\r\n\r\n  options { pad = 1; };\r\nx;", kValidation,
                  InvalidOption, "invalid option:pad", 3, 13},
        CheckCase{"leading_blanks_on_the_first_line", "   \t options { endian = 7; }; x;", kValidation,
                  InvalidEndian, "Invalid endian value:7", 1, 25},
        CheckCase{"check_on_a_later_line", "\r\n x;\r\n\r\n   uchar $d[0x0];", kValidation,
                  ArraySizeTooLow, "array index can not be lower than 1", 4, 13},
        CheckCase{"wide_decimal_in_statement", "\r\n\r\nx = 1;\r\n  x = 99999999999;", kConversion,
                  InvalidInteger, "'99999999999' is not a valid integer value", 4, 7},
        CheckCase{"wide_hex_in_statement", "uint x;\r\nx = 0x1FFFFFFFF;", kConversion, InvalidInteger,
                  "'$1FFFFFFFF' is not a valid integer value", 2, 5},
        CheckCase{"nine_hex_digits", "x = 0x123456789;", kConversion, InvalidInteger,
                  "'$123456789' is not a valid integer value", 1, 5},
        CheckCase{"wide_member_size", "\r\n  struct S { uchar a[99999999999]; }; x;", kConversion,
                  InvalidInteger, "'99999999999' is not a valid integer value", 2, 22},
        CheckCase{"wide_option_value", "options { endian = 0x100000000; }; x;", kConversion, InvalidInteger,
                  "'$100000000' is not a valid integer value", 1, 20},
        CheckCase{"wide_case_label", "switch (x) {\r\n case 4294967296: x = 1; }", kConversion,
                  InvalidInteger, "'4294967296' is not a valid integer value", 2, 7},
        CheckCase{"wide_enum_item", "uint enum E { A = 1,\r\n\tB = 0xFFFFFFFFF, }; x;", kConversion,
                  InvalidInteger, "'$FFFFFFFFF' is not a valid integer value", 2, 6},
        CheckCase{"conversion_before_a_later_check", "uchar $d[0]; x = 5000000000;", kConversion,
                  InvalidInteger, "'5000000000' is not a valid integer value", 1, 18},
        CheckCase{"syntax_error_position", "x;\r\nuint b;", kSyntax, NoViableAltAtInput,
                  "no viable alternative at input uint", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The script is not accepted, yet its options and the declarations after them can still be looked
// up, so a failed check does not stop registration.
TEST(Check, RegistersDeclarations) {
    Analysis analysis;
    std::vector<std::string> notices;
    // Set before Check, because the notice about the duplicate variable is raised while the script
    // is being registered.
    analysis.Symbols().SetNoticeWriter([&](const std::string& line) { notices.push_back(line); });
    ASSERT_TRUE(Check(analysis,
                      "options { endian = 0x10; foo = bar; };"
                      "struct S { uint a; uchar b[4]; }; struct S { ushort c; };"
                      "uint enum E { A = 1, B = 0x20, }; uchar set F { X : 1, Y : 33, };"
                      "uint Count; uchar Name[0x10]; uint Count; x;").Ok() == false);
    // Numeric option values are kept as decimal text: 0x10 is 1 * 16 + 0, so "16".
    EXPECT_EQ(analysis.GetOption("endian"), "16");
    EXPECT_EQ(analysis.GetOption("foo"), "bar");
    const StructDefinition* s = analysis.Symbols().FindStruct("S");
    // Stops the test here if the struct is absent, before s is dereferenced below.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(analysis.EnumValueName("E", 32), "B");
    // Merging both declarations would give 3 members, and keeping the first would give 2.
    EXPECT_EQ(s->Members.size(), 1u); // the second S replaced the first
    // The single value 1 selects both items, although they are declared with 1 and 33.
    EXPECT_EQ(analysis.SetValueText("F", 1), "[X,Y]");
    ASSERT_NE(analysis.Symbols().FindVariable("Name"), nullptr);
    EXPECT_EQ(analysis.Symbols().FindVariable("Name")->Count, 16);
    // S was found as a struct above; a struct's name does not turn up among the variables.
    EXPECT_EQ(analysis.Symbols().FindVariable("S"), nullptr);
    // Comparing the whole list also shows that redeclaring struct S gives no notice, while the
    // second Count gives exactly one.
    EXPECT_EQ(notices, std::vector<std::string>{"Variable Count already declared!"});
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
    // Later failures replace earlier ones across kinds of check. In "foo(); if (a) b(); else
    // skip();" three calls fail and skip at column 25 is reported; in "foo(); uchar $d[0];" the
    // array size at column 17 wins over the unknown function. A call inside an argument is checked
    // too, so "seek(bar(1));" points at bar, column 6.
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
        {"foo(); uchar $d[0];", "array index can not be lower than 1", {1, 17}},
        {"options { align = 1; }; x = // here\r\n foo();", "Unknown function foo", {2, 2}},
    };
    for (const Case& c : cases) {
        // A new analysis for each row, so that options, symbols or a stored failure from one
        // script can't affect the next.
        Analysis analysis;
        const Diagnostic diagnostic = Check(analysis, c.script);
        // The loop goes on after a mismatch, so the script is printed to tell which row failed.
        EXPECT_EQ(diagnostic.message, c.message) << c.script;
        // The expected kind follows from the message: the first character of "" is the terminating
        // zero, which selects None.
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
