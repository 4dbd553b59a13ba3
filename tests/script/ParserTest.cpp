// The DataScript parser: scripts and the trees they give, or the error they are stopped by.
#include "script/TokenStream.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptTokens.h"
#include "script/DataScriptParser.h"
#include "script/ScriptFrontEnd.h"
#include "script/ScriptSource.h"
#include "script/TrimmedScript.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

// What a parse gave, copied out of the parser so that it outlives it. The tree is empty when the
// parser returned none, and the other fields mean something only when hasError is set. Line and
// column count from 1; an error at the end of input has 0 and 0.
struct Parsed {
    std::string tree;
    bool hasError;
    int line;
    int column;
    std::string message;
};

// Lexes and parses a text with the parser alone, without the trimming, second reading and choice
// of error that ParseScript adds. Errors of the lexer are not looked at: just the parser's own
// error reaches the result. With remember off, the parser runs without its memory of earlier
// speculation.
Parsed Parse(const std::string& text, bool remember = true) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(text));
    DataScriptParser parser(std::make_shared<CommonTokenStream>(lexer));
    // Has to be set before prog(), which does the whole parse.
    parser.RememberSpeculation = remember;
    const auto result = parser.prog();
    const Diagnostic& error = parser.Error();
    // After an error there is no tree to print, so the null check stands for the failing scripts.
    // The message is copied here because error refers into the parser, which ends with this
    // function.
    return {result.Tree ? result.Tree->ToStringTree() : "", !error.Ok(), error.position.line,
            error.position.column, error.message};
}

// The statement list of a script's tree: what stands inside (TSTMTLIST ...).
std::string Statements(const std::string& text) {
    const Parsed p = Parse(text);
    // An EXPECT does not stop a function, so after an error the code goes on with an empty tree,
    // finds no head, and returns the empty text. The comparison in the calling test then fails as
    // well.
    EXPECT_FALSE(p.hasError) << text << ": " << p.message;
    const std::string head = "(TSTMTLIST ";
    const size_t at = p.tree.find(head);
    // The statement list is the last child of the program, so the two characters cut from the end
    // are its own closing parenthesis and that of TPROGRAM. From "(TPROGRAM TOPTIONLIST TDECLLIST
    // (TSTMTLIST (TVAR x)))" this leaves "(TVAR x)".
    return at == std::string::npos ? p.tree : p.tree.substr(at + head.size(), p.tree.size() - at - head.size() - 2);
}

// A script and the printed statements expected from it. The script may begin with declarations,
// but Statements cuts them off, so they are not compared.
struct TreeCase {
    const char* name;
    const char* script;
    const char* statements;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class StatementTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(StatementTrees, Build) { EXPECT_EQ(Statements(GetParam().script), GetParam().statements); }

// A for becomes its first assignment and a TWHILE whose block ends with the step; a do becomes its
// body and a while with a copy of that body. Where a single statement is expected, as under if,
// these two are wrapped in a TBLOCK; inside another for they join the block already there. Bitwise
// and shift operators share one left-associative level between comparison and addition: "a | b ^
// c" is (^ (| a b) c), and "a & 1 == 1" compares the result of the &.
INSTANTIATE_TEST_SUITE_P(
    Parser, StatementTrees,
    testing::Values(
        TreeCase{"assignment", "x = 1;", "(TASSIGN x (TNUM 1))"},
        TreeCase{"assignment_chains_right", "a = b = 2;", "(TASSIGN a (TASSIGN b (TNUM 2)))"},
        TreeCase{"postfix_and_prefix", "i++; --i; ++j; k--;",
                 "(TPOSTFIX i 1) (TPREFIX i -1) (TPREFIX j 1) (TPOSTFIX k -1)"},
        TreeCase{"if_without_else", "if (a) x = 1;", "(if (TVAR a) (TASSIGN x (TNUM 1)) TNOP)"},
        TreeCase{"else_binds_to_nearest_if", "if (a) if (b) x = 1; else x = 2;",
                 "(if (TVAR a) (if (TVAR b) (TASSIGN x (TNUM 1)) (TASSIGN x (TNUM 2))) TNOP)"},
        TreeCase{"while", "while (n) n--;", "(while (TVAR n) (TPOSTFIX n -1))"},
        TreeCase{"do_copies_its_body", "do n--; while (n);",
                 "(TPOSTFIX n -1) (while (TVAR n) (TPOSTFIX n -1))"},
        TreeCase{"for", "for (i = 0; i < 4; i++) x = x + 1;",
                 "(TASSIGN i (TNUM 0)) (TWHILE (< (TVAR i) (TNUM 4)) (TBLOCK (TASSIGN x (+ (TVAR "
                 "x) (TNUM 1))) (TPOSTFIX i 1)))"},
        TreeCase{"for_as_if_body_is_one_block", "if (c) for (i = 0; i < 3; i++) x = 1;",
                 "(if (TVAR c) (TBLOCK (TASSIGN i (TNUM 0)) (TWHILE (< (TVAR i) (TNUM 3)) (TBLOCK "
                 "(TASSIGN x (TNUM 1)) (TPOSTFIX i 1)))) TNOP)"},
        TreeCase{"do_as_while_body_is_one_block", "while (a) do b--; while (b);",
                 "(while (TVAR a) (TBLOCK (TPOSTFIX b -1) (while (TVAR b) (TPOSTFIX b -1))))"},
        TreeCase{"for_as_for_body_keeps_shape", "for (i = 0; i; i--) for (j = 0; j; j--) ;",
                 "(TASSIGN i (TNUM 0)) (TWHILE (TVAR i) (TBLOCK (TASSIGN j (TNUM 0)) (TWHILE "
                 "(TVAR j) (TBLOCK TNOP (TPOSTFIX j -1))) (TPOSTFIX i -1)))"},
        TreeCase{"switch_and_cases", "switch (t) { case 1: x = 1; break; default: x = 0; }",
                 "(switch (TVAR t) (TBLOCK (case 1 (TASSIGN x (TNUM 1))) break (default (TASSIGN "
                 "x (TNUM 0)))))"},
        TreeCase{"negation_is_retyped", "x = -5;", "(TASSIGN x (NEGATE (TNUM 5)))"},
        TreeCase{"unary_order", "y = !~-a && b;",
                 "(TASSIGN y (&& (NOT (BITNOT (NEGATE (TVAR a)))) (TVAR b)))"},
        TreeCase{"precedence", "z = 1 + 2 * 3;", "(TASSIGN z (+ (TNUM 1) (* (TNUM 2) (TNUM 3))))"},
        TreeCase{"left_associative", "a - b - c;", "(- (- (TVAR a) (TVAR b)) (TVAR c))"},
        TreeCase{"bitwise_between_compare_and_add", "a & 1 == 1; 1 << 2 + 3; a | b ^ c;",
                 "(== (& (TVAR a) (TNUM 1)) (TNUM 1)) (<< (TNUM 1) (+ (TNUM 2) (TNUM 3))) (^ (| "
                 "(TVAR a) (TVAR b)) (TVAR c))"},
        TreeCase{"all_levels", "a || b && c != d >= e >> f - g % h;",
                 "(|| (TVAR a) (&& (TVAR b) (!= (TVAR c) (>= (TVAR d) (>> (TVAR e) (- (TVAR f) "
                 "(% (TVAR g) (TVAR h))))))))"},
        TreeCase{"assignment_in_parentheses", "x = (y = 2) + 1;",
                 "(TASSIGN x (+ (TASSIGN y (TNUM 2)) (TNUM 1)))"},
        TreeCase{"prefix_in_parentheses", "1 + (--x);", "(+ (TNUM 1) (TPREFIX x -1))"},
        TreeCase{"expression_statements", "a + 1; 5; 0x1F;", "(+ (TVAR a) (TNUM 1)) (TNUM 5) (TNUM 0x1F)"},
        TreeCase{"empty_statement", ";", "TNOP"},
        TreeCase{"data_items", "uint $len; uchar $data[len]; Rec $r[4];",
                 "(TDATADEF uint $len) (TARRDEF uchar $data len) (TARRDEF Rec $r 4)"},
        TreeCase{"data_item_in_parentheses", "n = (uint $n);", "(TASSIGN n (TDATADEF uint $n))"},
        TreeCase{"declaration_at_top_is_a_variable", "a b; x;", "(TVAR x)"},
        TreeCase{"missing_parenthesis_before_semicolon_repaired", "x = (1;", "(TASSIGN x (TNUM 1))"},
        TreeCase{"call_with_missing_parenthesis_repaired", "x = seek(1;", "(TASSIGN x (TCALL seek (TNUM 1)))"},
        TreeCase{"if_repaired_after_failed_speculation", "if (a) f(1 2);", "(if (TVAR a) (TCALL f (TNUM 1)) TNOP)"},
        TreeCase{"calls_in_an_expression", "x = pos() + size();",
                 "(TASSIGN x (+ (TCALL pos) (TCALL size)))"},
        TreeCase{"call_as_argument", "seek(skip(2));", "(TCALL seek (TCALL skip (TNUM 2)))"},
        TreeCase{"calls_as_statements_and_conditions", "align(4); while (pos() < size()) -pos();",
                 "(TCALL align (TNUM 4)) (while (< (TCALL pos) (TCALL size)) (NEGATE (TCALL pos)))"},
        TreeCase{"call_arguments_are_expressions", "f(a, b = 1, (g())); seek(uint $o);",
                 "(TCALL f (TVAR a) (TASSIGN b (TNUM 1)) (TCALL g)) (TCALL seek (TDATADEF uint $o))"},
        TreeCase{"line_comments_between_tokens", "x = // the first\r\n  a( // open\r\n) + 1; //",
                 "(TASSIGN x (+ (TCALL a) (TNUM 1)))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parser, DeclarationTrees) {
    // A list without children prints as its bare name, without parentheses. That is why an empty
    // "options { };" gives the same tree as no options at all.
    EXPECT_EQ(Parse("x;").tree, "(TPROGRAM TOPTIONLIST TDECLLIST (TSTMTLIST (TVAR x)))");
    EXPECT_EQ(Parse("options { endian = big; a = 0x10; }; x;").tree,
              "(TPROGRAM (TOPTIONLIST (TOPTIONDEF endian big) (TOPTIONDEF a 0x10)) TDECLLIST "
              "(TSTMTLIST (TVAR x)))");
    EXPECT_EQ(Parse("options { }; x;").tree, "(TPROGRAM TOPTIONLIST TDECLLIST (TSTMTLIST (TVAR x)))");
    // At the top, "Header h;" is a declaration although Header is no built-in type: two names and
    // a semicolon are enough. A field with brackets becomes TARRTYPEDEF, with its length as the
    // last child.
    EXPECT_EQ(Parse("struct S { uint a; uchar name[16]; }; uint count; Header h; x;").tree,
              "(TPROGRAM TOPTIONLIST (TDECLLIST (TSTRUCTDEF S (TTYPEDEF uint a) (TARRTYPEDEF uchar "
              "name 16)) (TTYPEDEF uint count) (TTYPEDEF Header h)) (TSTMTLIST (TVAR x)))");
    // The grammar wants a comma after each member, the last one included, so these two lists are
    // correct without any repair.
    EXPECT_EQ(Parse("uint enum E { A = 1, B = 0x2, }; uchar set F { X : 0, }; x;").tree,
              "(TPROGRAM TOPTIONLIST (TDECLLIST (TENUMDEF uint E (TENUMITEMDEF A 1) (TENUMITEMDEF "
              "B 0x2)) (TSETDEF uchar F (TSETITEMDEF X 0))) (TSTMTLIST (TVAR x)))");
}

// Two repairs are at work. A missing token is made up when the token at hand can follow it: at the
// "}" after "B : 2" the comma is inserted. A surplus token is skipped when the one behind it is
// the expected one: in "{ x = 1; ) }" the ")" goes, as "}" comes next.
TEST(Parser, RepairsSingleMissingTokens) {
    // A comma missing after the last set member, a ";" missing after a struct or options.
    EXPECT_EQ(Parse("uint set F { A : 1, B : 2 }; x;").tree,
              "(TPROGRAM TOPTIONLIST (TDECLLIST (TSETDEF uint F (TSETITEMDEF A 1) (TSETITEMDEF B "
              "2))) (TSTMTLIST (TVAR x)))");
    EXPECT_EQ(Parse("struct S { uint a; } uint $x;").tree,
              "(TPROGRAM TOPTIONLIST (TDECLLIST (TSTRUCTDEF S (TTYPEDEF uint a))) (TSTMTLIST "
              "(TDATADEF uint $x)))");
    EXPECT_EQ(Parse("options { endian = big; } uint $x;").tree,
              "(TPROGRAM (TOPTIONLIST (TOPTIONDEF endian big)) TDECLLIST (TSTMTLIST (TDATADEF "
              "uint $x)))");
    EXPECT_EQ(Parse("{ x = 1; ) }").tree,
              "(TPROGRAM TOPTIONLIST TDECLLIST (TSTMTLIST (TBLOCK (TASSIGN x (TNUM 1)))))");
}

// A repaired script is parsed as written: behind a surplus token the node is made from the
// token matched after it; for a missing token from a new one of the expected type, standing
// where the unexpected token stands. The repair is not recorded as an error.
TEST(Parser, RepairedScriptsMeanWhatWasWritten) {
    // In the first two scripts a surplus token stands before the name, and the node must be named
    // S2 or F1, not after the skipped token. In the third the while of the do is missing before
    // "(n)" and is inserted; the loop then has its body twice, as a do always has.
    const std::pair<const char*, const char*> cases[] = {
        {"struct else S2 { uchar m0; }; S2 $s;",
         "(TPROGRAM TOPTIONLIST (TDECLLIST (TSTRUCTDEF S2 (TTYPEDEF uchar m0))) (TSTMTLIST "
         "(TDATADEF S2 $s)))"},
        {"int set ] F1 { B0 : 1, }; F1 $f;",
         "(TPROGRAM TOPTIONLIST (TDECLLIST (TSETDEF int F1 (TSETITEMDEF B0 1))) (TSTMTLIST "
         "(TDATADEF F1 $f)))"},
        {"uint n; while (1) do uchar $d; (n);",
         "(TPROGRAM TOPTIONLIST (TDECLLIST (TTYPEDEF uint n)) (TSTMTLIST (while (TNUM 1) (TBLOCK "
         "(TDATADEF uchar $d) (while (TVAR n) (TDATADEF uchar $d))))))"},
    };
    for (const auto& [script, tree] : cases) {
        const Parsed p = Parse(script);
        EXPECT_FALSE(p.hasError) << script;
        EXPECT_EQ(p.tree, tree) << script;
    }
    // The inserted "while" is a while node at the place of the "(" it stands for.
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream("do x; (n);"));
    DataScriptParser parser(std::make_shared<CommonTokenStream>(lexer));
    // Child 2 of the program is the statement list. Its child 0 is the first run of the do's body,
    // x, and child 1 the loop.
    const TreePtr loop = parser.prog().Tree->GetChild(2)->GetChild(1);
    EXPECT_EQ(loop->TokenType(), ds::TWHILE);
    EXPECT_EQ(loop->Text(), "while");
    EXPECT_EQ(loop->Line(), 1);
    // The "(" in "do x; (n);" has six characters before it; a tree node's column counts from 0,
    // unlike the column of an error.
    EXPECT_EQ(loop->Column(), 6);
}

// A script and the error that stops it, used for the parser alone and for the front end. Line and
// column count from 1, and 0 and 0 stand for the end of input.
struct ErrorCase {
    const char* name;
    const char* script;
    const char* message;
    int line;
    int column;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SyntaxErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SyntaxErrors, AreRecordedWithPosition) {
    const ErrorCase& c = GetParam();
    const Parsed p = Parse(c.script);
    EXPECT_TRUE(p.hasError);
    // After an error the parser gives no tree at all, not the part read so far.
    EXPECT_EQ(p.tree, "");
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.line, c.line);
    EXPECT_EQ(p.column, c.column);
}

// "No viable alternative" is reported where the choice began, not at the token that spoils it: "x;
// a b;" fails at a, column 4, and "struct S { uint a };" at the uint, column 12. "Mismatched
// input" names the token that does not fit. "x = (1 2;" cannot be repaired, because behind the
// surplus 2 comes ";" and not ")". "uint $a;" is a statement, so the declarations are over and
// "uint b;" on the next line is an error.
INSTANTIATE_TEST_SUITE_P(
    Parser, SyntaxErrors,
    testing::Values(
        ErrorCase{"empty_script", "", "required (...)+ loop did not match anything at input <EOF>", 0, 0},
        ErrorCase{"declarations_only", "uint a;", "required (...)+ loop did not match anything at input <EOF>", 0, 0},
        ErrorCase{"member_without_semicolon", "struct S { uint a };", "no viable alternative at input uint", 1, 12},
        ErrorCase{"empty_struct", "struct S { };", "required (...)+ loop did not match anything at input }", 1, 12},
        ErrorCase{"enum_member_without_value", "uint enum E { A, };", "mismatched input , expecting \"TASSIGN\"", 1, 16},
        ErrorCase{"for_needs_three_expressions", "for (;;) x = 1;", "no viable alternative at input ;", 1, 6},
        ErrorCase{"case_label_must_be_number", "case x: y = 1;", "mismatched input x expecting set null", 1, 6},
        ErrorCase{"two_names", "x; a b;", "no viable alternative at input a", 1, 4},
        ErrorCase{"empty_block", "{ }", "required (...)+ loop did not match anything at input }", 1, 3},
        ErrorCase{"data_name_first_in_block", "{ $len = 4; }", "required (...)+ loop did not match anything at input $len", 1, 3},
        ErrorCase{"data_name_later_in_block", "{ x; $len = 4; }", "mismatched input $len expecting \"RCURLY\"", 1, 6},
        ErrorCase{"type_declaration_after_statement", "uint $a;\r\nuint b;", "no viable alternative at input uint", 2, 1},
        ErrorCase{"double_not", "x = !!a;", "no viable alternative at input !", 1, 6},
        ErrorCase{"minus_minus_in_expression", "x = 1 + --x;", "no viable alternative at input --", 1, 9},
        ErrorCase{"unclosed_parenthesis", "x = (1 2;", "mismatched input 2 expecting \"RPAREN\"", 1, 8},
        ErrorCase{"missing_block_body", "while (a) {", "required (...)+ loop did not match anything at input <EOF>", 0, 0},
        // Statements end only at the end of input; what cannot begin one is an error there.
        ErrorCase{"closing_brace_at_top", "uint $a; } else junk", "mismatched input } expecting EOF", 1, 10},
        ErrorCase{"data_name_at_top", "x = 1; $len = 4;", "mismatched input $len expecting EOF", 1, 8},
        ErrorCase{"else_without_body", "if (a) x; else", "mismatched input else expecting EOF", 1, 11},
        ErrorCase{"closing_parenthesis_at_top", "x;\r\n)", "mismatched input ) expecting EOF", 2, 1},
        ErrorCase{"call_argument_missing", "seek(1, );", "no viable alternative at input )", 1, 9},
        ErrorCase{"call_arguments_without_comma", "x = seek(1 2 3);", "mismatched input 2 expecting \"RPAREN\"", 1, 12},
        ErrorCase{"call_of_a_keyword", "x = while();", "no viable alternative at input while", 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// While an if is speculated with an else, a step deep inside its then part fails: in a list,
// an operator loop, a call's arguments, a nested statement. The failure leaves nothing behind:
// the if is read without its else, repairs included, and the else stops the script there.
INSTANTIATE_TEST_SUITE_P(
    FailedSpeculation, SyntaxErrors,
    testing::Values(
        ErrorCase{"in_call_arguments", "if (a) f(1, 2 3); else y;", "mismatched input else expecting EOF", 1, 19},
        ErrorCase{"in_operator_loop", "if (a) x = 1 + + 2; else y;", "no viable alternative at input +", 1, 16},
        ErrorCase{"in_block", "if (a) { x; y z; } else w;", "no viable alternative at input y", 1, 13},
        ErrorCase{"at_missing_semicolon", "if (a) x else y;", "no viable alternative at input x", 1, 8},
        ErrorCase{"in_nested_if", "if (a) if (b) { x; ) } else y; else z;", "mismatched input else expecting EOF", 1, 24},
        ErrorCase{"in_case", "if (a) switch (t) { case 1: x; default y; } else z;", "mismatched input else expecting EOF", 1, 45},
        ErrorCase{"in_do", "if (a) do x; while (b) else y;", "mismatched input else expecting \"SEMI\"", 1, 24},
        ErrorCase{"in_data_array", "if (a) for (i = 0; i < 3; i++) uchar $d[; else y;", "no viable alternative at input ;", 1, 41},
        ErrorCase{"in_else_of_inner_if", "if (a) { if (b) x; else y } else z;", "mismatched input else expecting \"RCURLY\"", 1, 20},
        ErrorCase{"in_parentheses", "while (a) if (b) n = (1 + 2; else m;", "mismatched input else expecting EOF", 1, 30},
        ErrorCase{"deep_in_parentheses", "if (a) x = ((((1)))) + (2 * (3 - ; else y;", "no viable alternative at input ;", 1, 34},
        ErrorCase{"in_declarations", "if (a) { uint $x; uchar $y[4] } else z;", "mismatched input else expecting EOF", 1, 33}),
    [](const auto& info) { return std::string(info.param.name); });

// The front end reports the lexer's first error or the parser's, whichever stands first in the
// text; an error at the end of input counts last. Positions are in the text as given.
TEST(ScriptFrontEnd, ReportsTheFirstErrorInTheText) {
    // In "x = (1 2; y@;" the parser's error at column 8 comes before the lexer's at column 12 and
    // is the one reported. In "{ x; @" the parser fails at the end of input, so the @ is reported.
    // In the last row the @ is at 1:9 of the trimmed text; the line break and two blanks that were
    // cut off make it 2:11.
    const ErrorCase cases[] = {
        {"line_comment_hides_the_rest_of_the_line", "uchar $a // ;\r\nuchar $b;", "no viable alternative at input uchar", 1, 1},
        {"unknown_character", "uchar $a@;", "no viable alternative at character @", 1, 9},
        {"hex_prefix_without_digits", "x = 0x;", "required (...)+ loop did not match anything at character ;", 1, 7},
        {"unclosed_comment", "uchar $a; /* open", "mismatched character <EOF> expecting *", 1, 18},
        {"parser_error_before_lexical", "x = (1 2; y@;", "mismatched input 2 expecting \"RPAREN\"", 1, 8},
        {"lexical_before_end_of_input", "{ x; @", "no viable alternative at character @", 1, 6},
        {"parser_error_on_an_earlier_line", "x;\r\n}\r\n#", "mismatched input } expecting EOF", 2, 1},
        {"lexical_error_on_an_earlier_line", "x;\r\n  #\r\n}", "no viable alternative at character #", 2, 3},
        {"mapped_to_the_untrimmed_text", "\r\n  uchar $a@;", "no viable alternative at character @", 2, 11},
    };
    for (const ErrorCase& c : cases) {
        const ParsedScript parsed = ParseScript(c.script);
        // The front end, too, returns a diagnostic without a tree when either the lexer or the
        // parser fails.
        EXPECT_EQ(parsed.tree, nullptr) << c.name;
        EXPECT_EQ(parsed.diagnostic.kind, DiagnosticKind::Syntax) << c.name;
        EXPECT_EQ(parsed.diagnostic.message, c.message) << c.name;
        EXPECT_EQ(parsed.diagnostic.position.line, c.line) << c.name;
        EXPECT_EQ(parsed.diagnostic.position.column, c.column) << c.name;
    }
}

// A script is read as before line comments and calls when that reading accepts it, repairs
// included, so it keeps its tree; only a script that reading rejects has comments and calls.
TEST(ScriptFrontEnd, ScriptsReadBeforeKeepTheirTrees) {
    const std::pair<const char*, const char*> cases[] = {
        {"x = 1 + a (1);", "(TASSIGN x (+ (TNUM 1) (TVAR a))) (TNUM 1)"},
        {"x = 6//* half */2;", "(TASSIGN x (/ (TNUM 6) (TNUM 2)))"},
        {"if (a + b (c)) ;", "(if (+ (TVAR a) (TVAR b)) (TVAR c) TNOP)"},
        {"x = 1 + a (1); pos();", "(TASSIGN x (+ (TNUM 1) (TCALL a (TNUM 1)))) (TCALL pos)"},
        {"x = 6;//* half */2;\r\nx = 7; // note", "(TASSIGN x (TNUM 6)) (TASSIGN x (TNUM 7))"},
        {"x = a //*** b\r\n(c);", "(TASSIGN x (TCALL a (TVAR c)))"},
    };
    for (const auto& [script, statements] : cases) {
        const ParsedScript parsed = ParseScript(script);
        // Stops before the tree is used, since a rejected script has a null tree.
        ASSERT_NE(parsed.tree, nullptr) << script;
        const std::string tree = parsed.tree->ToStringTree();
        const std::string head = "(TSTMTLIST ";
        // The same cut as in Statements, which cannot be used here because it calls Parse and so
        // skips the front end's first reading.
        EXPECT_EQ(tree.substr(tree.find(head) + head.size(), tree.size() - tree.find(head) - head.size() - 2),
                  statements) << script;
    }
}

// The parser lets go of the tokens of the statements it has read; a script that the first
// reading rejects after thousands of tokens is read again from its start, with calls.
TEST(ScriptFrontEnd, LongScriptsAreReadAgainWithCalls) {
    std::string script;
    // Each pass adds two statements and five visible tokens, so the first reading meets the
    // "pos()" it cannot accept after 5000 tokens.
    for (int i = 0; i < 1000; ++i) script += "x = 1;\r\n;\r\n";
    script += "pos();";
    const ParsedScript parsed = ParseScript(script);
    ASSERT_NE(parsed.tree, nullptr);
    const TreePtr statements = parsed.tree->GetChild(parsed.tree->ChildCount() - 1);
    // 1000 passes with two statements each, and the call: 2001.
    ASSERT_EQ(statements->ChildCount(), 2001);
    EXPECT_EQ(statements->GetChild(0)->ToStringTree(), "(TASSIGN x (TNUM 1))");
    EXPECT_EQ(statements->GetChild(0)->GetChild(0)->Line(), 1);
    EXPECT_EQ(statements->GetChild(1999)->ToStringTree(), "TNOP");
    EXPECT_EQ(statements->GetChild(2000)->ToStringTree(), "(TCALL pos)");
}

// An if is tried with an else before it is read without one, so nested ifs are read several times
// unless the parser remembers how a try ended. The memory may save work but must not change a
// result. The scripts therefore mix ifs that have their else, ifs that lack it, and ones whose try
// fails.
TEST(Parser, RememberedSpeculationGivesTheSameResults) {
    const char* scripts[] = {
        "if (a) if (b) x = 1; else x = 2;",
        "if (a) { if (b) x; } else if (c) y; else { z; }",
        "if (a) x; else",
        "if (a) if (b) if (c) x; else y; else z; else w;",
        "while (a) if (b) do if (c) x; else y; while (d); else { if (e) f; }",
        "if (a) x; else if (b) { ) } else y;",
        "if (a) for (i = 0; i < 3; i++) if (b) x; else y; else z;",
    };
    for (const char* s : scripts) {
        const Parsed a = Parse(s, true);
        const Parsed b = Parse(s, false);
        // Scripts that fail have an empty tree on both sides, so message and position are compared
        // too.
        EXPECT_EQ(a.tree, b.tree) << s;
        EXPECT_EQ(a.message, b.message) << s;
        EXPECT_EQ(a.line, b.line) << s;
        EXPECT_EQ(a.column, b.column) << s;
    }
}

// The parser limits depth and reports an error of its own instead of exhausting the stack. The
// limit itself is not fixed here; the rows only enclose it, with 900 parentheses accepted and 5000
// refused.
TEST(Parser, DeepNestingIsASyntaxError) {
    struct Case {
        std::string script;
        bool tooDeep;
    };
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Depth can arise without brackets. "1 + 1 + 1" nests to the left in the tree, so 3000
    // additions are too deep and 500 are not; "a = a = 1" nests to the right. 10000 assignments
    // side by side are long but not deep and pass.
    const Case cases[] = {
        {"x = " + repeat("(", 900) + "1" + repeat(")", 900) + ";", false},
        {"x = " + repeat("(", 5000) + "1" + repeat(")", 5000) + ";", true},
        {repeat("{", 3000) + "x;" + repeat("}", 3000), true},
        {repeat("if (a) ", 3000) + "x;", true},
        {"x = 1" + repeat(" + 1", 3000) + ";", true},
        {"x = 1" + repeat(" + 1", 500) + ";", false},
        {repeat("a = ", 3000) + "1;", true},
        {repeat("x = 1;", 10000), false},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.script);
        // Prints the first 40 characters of a failing script, as some are tens of thousands long.
        EXPECT_EQ(p.hasError && p.message == "nesting too deep", c.tooDeep) << c.script.substr(0, 40);
    }
    // A million open parentheses and nothing else: the depth error has to come before the parser
    // gets to the end of the input, where the missing expression would be reported.
    EXPECT_EQ(Parse(repeat("(", 1'000'000)).message, "nesting too deep");
}

// Guards the time a parse takes. If each level read its inner if twice, once as a try and once for
// good, sixty levels would need about 2^60 readings and the test would not end. Parse turns the
// memory of speculation on by default, and that keeps this short.
TEST(Parser, SixtyNestedIfsParse) {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "if (a) ";
    s += "x;";
    // Each else belongs to the nearest if still without one, so the sixty of them close the ifs
    // from the inside out.
    for (int i = 0; i < 60; ++i) s += " else y;";
    EXPECT_FALSE(Parse(s).hasError);
}

// Lines cut from the front are added to the line, while blanks cut before the first character
// shift the column on the first line alone: with "\r\n\r\n  x", 1:3 becomes 3:5, but 2:1 becomes
// 4:1. Positions of 0 or -1 name no place in the text and come back unchanged. A "\r" with a blank
// behind it counts as a line break, while one right before the x is a single column, just as the
// lexer counts them.
TEST(ScriptTrim, PositionsMapBackToTheUntrimmedText) {
    struct Case {
        const char* text;
        ScriptPosition trimmed;
        ScriptPosition expected;
    };
    const Case cases[] = {
        {"x", {1, 1}, {1, 1}},
        {"\r\n\r\n  x", {1, 3}, {3, 5}},
        {"\r\n\r\n  x\r\ny", {2, 1}, {4, 1}},
        {"  x", {0, 0}, {0, 0}},
        {"  x", {-1, -1}, {-1, -1}},
        {"\r x", {1, 1}, {2, 1}},
        {"\r x", {1, 2}, {2, 2}},
        {"\rx", {1, 1}, {1, 2}},
    };
    for (const Case& c : cases) {
        const TrimmedScript t = TrimScript(c.text);
        const ScriptPosition p = MapToUntrimmed(t, c.trimmed);
        EXPECT_EQ(p.line, c.expected.line) << c.text;
        EXPECT_EQ(p.column, c.expected.column) << c.text;
    }
    // Control characters such as \x01 are trimmed like blanks, and the blank between x and y
    // stays.
    EXPECT_EQ(TrimScript(" \t\r\n x y \r\n\x01").text, "x y");
}

} // namespace
} // namespace bytrelle

namespace bytrelle {
namespace {

// A few sets worked out by hand from the rules, as a check that does not rest on EbnfGrammar; the
// tests that derive the sets from the grammar cover the rest. kEOR in a set means that the rule
// may end at that place.
TEST(FollowSets, MatchTheGrammar) {
    namespace fs = ds::follow;
    using namespace ds;
    // After the ";" of a declaration: the end of the rule, or the start of another declaration.
    EXPECT_TRUE(fs::SEMI_in_declList.Equals(BitSet::Of({kEOR, ID, STRUCT, RESERVE_TYPE})));
    // After the "{" of the option list: an option, or the closing brace.
    EXPECT_TRUE(fs::LCURLY_in_optionList.Equals(BitSet::Of({RCURLY, ID})));
    // A set member may be followed by another one or by whatever follows the list.
    EXPECT_TRUE(fs::setDeclItem_in_setDeclList.Equals(BitSet::Of({kEOR, ID})));
    // stmtList is one or more statements, so behind a statement either the list ends or another
    // one begins, for which TIF stands as a sample.
    EXPECT_TRUE(fs::stmt_in_stmtList.Member(kEOR));
    EXPECT_TRUE(fs::stmt_in_stmtList.Member(TIF));
}

} // namespace
} // namespace bytrelle
