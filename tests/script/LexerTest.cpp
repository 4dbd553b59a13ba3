// The DataScript lexer: which tokens a text yields, on which channel, at which position.
#include "script/RecognizerConstants.h"
#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptTokens.h"
#include "script/ScriptSource.h"

#include <gtest/gtest.h>

#include <random>

namespace bytrelle {
namespace {

std::vector<TokenPtr> AllTokens(const std::string& text) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(text));
    CommonTokenStream stream(lexer);
    std::vector<TokenPtr> tokens;
    for (int i = 0; i < stream.Size(); ++i) tokens.push_back(stream.Get(i));
    return tokens;
}

// The visible tokens as "type:text" joined by blanks.
std::string Visible(const std::string& text) {
    std::string out;
    for (const auto& t : AllTokens(text)) {
        // White space and comments stand on a hidden channel and are left out. Dropped characters
        // give no token at all, so both leave the same gap in the result.
        if (t->Channel() != kDefaultChannel) continue;
        if (!out.empty()) out += ' ';
        // The type is written as its number, so a renumbered token type fails the tests. The
        // number ends at the first colon: the token ":" itself reads "67::".
        out += std::to_string(t->TokenType()) + ":" + t->Text();
    }
    return out;
}

// One row of the table below. The name becomes part of a test name, so it has to be unique in the
// table and made of letters, digits and underscores, as GoogleTest demands.
struct LexCase {
    const char* name;
    const char* text;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a row by its name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const LexCase& c, std::ostream* os) { *os << c.name; }

class LexerCases : public testing::TestWithParam<LexCase> {};

// Compares just the visible tokens. A row with bad characters passes when the right tokens
// survive; the errors themselves are checked further down with a RecordingLexer.
TEST_P(LexerCases, YieldsVisibleTokens) {
    EXPECT_EQ(Visible(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, LexerCases,
    testing::Values(
        LexCase{"empty", "", ""},
        LexCase{"only_blanks_and_comments", " \t\r\n/* x */ ", ""},
        LexCase{"greater_equal", "a>=b", "33:a 77:>= 33:b"},
        LexCase{"greater_then_assign", "a> =b", "33:a 74:> 14:= 33:b"},
        LexCase{"shift_then_assign", "x<<=1", "33:x 82:<< 14:= 52:1"},
        LexCase{"increment_plus", "i+++j", "33:i 68:++ 58:+ 33:j"},
        LexCase{"decrement_minus", "---x", "69:-- 83:- 33:x"},
        LexCase{"all_operators", ": || && == != < <= >> ^ | & % ! ~ , { } ( ) [ ] * ; /",
                "67:: 70:|| 71:&& 72:== 73:!= 75:< 76:<= 81:>> 78:^ 79:| 80:& 85:% 86:! 87:~ "
                "37:, 30:{ 31:} 49:( 50:) 38:[ 39:] 57:* 32:; 84:/"},
        LexCase{"decimal_then_identifier", "00x10", "52:00 33:x10"},
        LexCase{"hex_upper_x", "0X1F", "53:0X1F"},
        LexCase{"number_ends_at_letter", "10abc 0x1fz 007", "52:10 33:abc 53:0x1f 33:z 52:007"},
        LexCase{"hex_without_digits_drops_three", "0xg1 a", "52:1 33:a"},
        LexCase{"data_name", "$len", "51:$len"},
        LexCase{"dollar_then_blank_drops_three", "$ len", "33:en"},
        LexCase{"dollar_at_end", "a $", "33:a"},
        LexCase{"keywords", "options struct set enum if else switch case default break while do for",
                "29:options 34:struct 36:set 40:enum 46:if 54:else 45:switch 47:case 48:default "
                "41:break 42:while 43:do 44:for"},
        LexCase{"types", "char uchar short ushort int uint",
                "35:char 35:uchar 35:short 35:ushort 35:int 35:uint"},
        LexCase{"keyword_prefixes_are_identifiers", "ifx int8 struct_ uints double If STRUCT Int",
                "33:ifx 33:int8 33:struct_ 33:uints 33:double 33:If 33:STRUCT 33:Int"},
        LexCase{"keyword_before_paren", "if(", "46:if 49:("},
        LexCase{"non_ascii_letters", "café doé", "33:café 33:doé"},
        LexCase{"comments_do_not_nest", "/* a /* b */ c */", "33:c 57:* 84:/"},
        LexCase{"line_comment_to_the_line_break", "a // b c\r\nd //e\nf", "33:a 33:d 33:f"},
        LexCase{"line_comment_at_end_of_input", "a //", "33:a"},
        LexCase{"line_comment_inside_block_comment", "/* a // b */ c", "33:c"},
        LexCase{"block_comment_inside_line_comment", "// /* a\r\nb */", "33:b 57:* 84:/"},
        LexCase{"slashes_apart_divide", "a / /b/", "33:a 84:/ 84:/ 33:b 84:/"},
        LexCase{"star_after_slashes_is_comment", "a //*** b */\r\nc", "33:a 33:c"},
        LexCase{"unreadable_characters_dropped", "a # b @.?'\"\\ c", "33:a 33:b 33:c"},
        LexCase{"form_feed_and_vertical_tab_dropped", "a\f\vb", "33:a 33:b"},
        LexCase{"unterminated_comment", "a /* b c", "33:a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexer, HiddenTokensKeepTheirChannelAndText) {
    const auto tokens = AllTokens("a /*c*/\r\nb");
    // Stops the test here if the count is wrong, since the checks below index into the vector.
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[1]->TokenType(), ds::WS);
    EXPECT_EQ(tokens[1]->Channel(), kHiddenChannel);
    EXPECT_EQ(tokens[2]->TokenType(), ds::ML_COMMENT);
    EXPECT_EQ(tokens[2]->Text(), "/*c*/");
    EXPECT_EQ(tokens[3]->Text(), "\r\n");
    // A token's line counts from 1 and its column from 0, so b, first on the second line, stands
    // at 2:0.
    EXPECT_EQ(tokens[4]->Line(), 2);
    EXPECT_EQ(tokens[4]->Column(), 0);
}

// A "\r" begins a new line when "\n" or a blank comes behind it, and both characters belong to the
// break: in "a\r b" the b is at column 0. A "\r" right before b, or a "\n" alone, is one more
// column of the same line, so b in "a\n\n\nb" is at column 4.
TEST(Lexer, PositionsFollowLineBreakRules) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    // The position of the last token, "b", after each kind of line break.
    for (const Case& c : {Case{"a\r\nb", 2, 0}, Case{"a\rb", 1, 2}, Case{"a\r b", 2, 0},
                          Case{"a\nb", 1, 2}, Case{"a\n\n\nb", 1, 4}}) {
        const auto tokens = AllTokens(c.text);
        EXPECT_EQ(tokens.back()->Line(), c.line) << c.text;
        EXPECT_EQ(tokens.back()->Column(), c.column) << c.text;
    }
}

// A line comment keeps its text without the line break, which begins the white space after it.
TEST(Lexer, LineCommentIsHiddenAndEndsBeforeTheLineBreak) {
    const auto tokens = AllTokens("a// c*/\r\nb");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1]->TokenType(), ds::SL_COMMENT);
    EXPECT_EQ(tokens[1]->Channel(), kHiddenChannel);
    EXPECT_EQ(tokens[1]->Text(), "// c*/");
    EXPECT_EQ(tokens[2]->TokenType(), ds::WS);
    EXPECT_EQ(tokens[2]->Text(), "\r\n");
    EXPECT_EQ(tokens[3]->Line(), 2);
}

// Without line comments "//" is read as scripts were read before them: two divisions, or a
// division before a block comment.
TEST(Lexer, WithoutLineCommentsSlashesDivide) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream("a //*c*/ b // d"));
    lexer->LineComments = false;
    CommonTokenStream stream(lexer);
    std::string visible;
    for (int i = 0; i < stream.Size(); ++i)
        if (stream.Get(i)->Channel() == kDefaultChannel) visible += stream.Get(i)->Text() + " ";
    // The loop adds a blank after each visible token, so the expected text ends with one.
    EXPECT_EQ(visible, "a / b / / d ");
}

// The quotes are part of a name and reach the parser's messages, as in expecting "RPAREN". A name
// made from a fixed text, such as that of type 67, has single quotes inside the double ones.
TEST(Lexer, TokenNamesAreQuotedFromFour) {
    const auto& names = ds::TokenNames();
    ASSERT_EQ(names.size(), 90u);
    EXPECT_EQ(names[0], "<invalid>");
    EXPECT_EQ(names[3], "<UP>");
    EXPECT_EQ(names[33], "\"ID\"");
    EXPECT_EQ(names[67], "\"':'\"");
    EXPECT_EQ(names[87], "\"'~'\"");
    EXPECT_EQ(names[88], "\"SL_COMMENT\"");
    EXPECT_EQ(names[89], "\"TCALL\"");
}

// A fixed text is the one spelling of its type: lexed alone, it gives one token of that type.
TEST(Lexer, FixedTextsLexAsTheirType) {
    // Types without a fixed text are skipped, so this loop would also pass if FixedText gave
    // nothing for any type. The checks after it rule that out by naming types that must have a
    // text and types that must not.
    for (int type = 4; type < ds::kTokenTypeCount; ++type) {
        const std::string text(ds::FixedText(type));
        if (text.empty()) continue;
        const auto tokens = AllTokens(text);
        ASSERT_EQ(tokens.size(), 1u) << text;
        EXPECT_EQ(tokens[0]->TokenType(), type) << text;
    }
    EXPECT_EQ(ds::FixedText(ds::ID), "");
    EXPECT_EQ(ds::FixedText(ds::RESERVE_TYPE), "");
    EXPECT_EQ(ds::FixedText(ds::DECIMAL_LITERAL), "");
    EXPECT_EQ(ds::FixedText(ds::TWHILE), "while");
    EXPECT_EQ(ds::FixedText(ds::SHL), "<<");
    EXPECT_EQ(ds::FixedText(ds::SL_COMMENT), "");
    EXPECT_EQ(ds::FixedText(ds::TCALL), "");
}

// A lexer that keeps every error it displays.
struct RecordingLexer : DataScriptLexer {
    using DataScriptLexer::DataScriptLexer;
    // Takes the place of the display and does not call the base method. The lexer still records
    // its first error, which Error() returns.
    void EmitErrorMessage(const std::string& text) override { displayed.push_back(text); }
    std::vector<std::string> displayed;
};

struct LexErrorCase {
    const char* text;
    const char* visible; // the tokens that survive, as Visible gives them
    int line;            // the first error's position (column from 1) and message
    int column;
    const char* message;
};

// Every kind of error the lexer raises: where the first one stands, what it says, and how much
// of the text it drops.
TEST(Lexer, ErrorsRecordTheFirstAndSkipTheBadCharacters) {
    for (const LexErrorCase& c : {
             LexErrorCase{"a # b", "33:a 33:b", 1, 3, "no viable alternative at character #"},
             LexErrorCase{"x\r\n  @y", "33:x 33:y", 2, 3, "no viable alternative at character @"},
             LexErrorCase{"0xg1 a", "52:1 33:a", 1, 3,
                          "required (...)+ loop did not match anything at character g"},
             LexErrorCase{"$ len", "33:en", 1, 2, "mismatched character   expecting set "},
             LexErrorCase{"$", "", 1, 2, "mismatched character <EOF> expecting set "},
             LexErrorCase{"a /* b", "33:a", 1, 7, "mismatched character <EOF> expecting *"},
             LexErrorCase{"/* \xef\xbf\xbf */ q", "57:* 84:/ 33:q", 1, 4,
                          "mismatched character \xef\xbf\xbf expecting *"},
             LexErrorCase{"# $ 0x", "33:x", 1, 1, "no viable alternative at character #"},
         }) {
        const auto recording = std::make_shared<RecordingLexer>(MakeCharStream(c.text));
        const RecordingLexer& lexer = *recording;
        CommonTokenStream stream(recording);
        std::string visible;
        // Reading the stream to its end comes before the error checks, because the lexer raises
        // errors only while it makes tokens.
        for (int i = 0; i < stream.Size(); ++i) {
            const TokenPtr& t = stream.Get(i);
            if (t->Channel() != kDefaultChannel) continue;
            if (!visible.empty()) visible += ' ';
            visible += std::to_string(t->TokenType()) + ":" + t->Text();
        }
        EXPECT_EQ(visible, c.visible) << c.text;
        // The plain lexer must yield the same tokens, so recording the messages changes nothing in
        // the lexing.
        EXPECT_EQ(visible, Visible(c.text)) << c.text;
        ASSERT_FALSE(lexer.Error().Ok()) << c.text;
        EXPECT_EQ(lexer.Error().kind, DiagnosticKind::Syntax) << c.text;
        EXPECT_EQ(lexer.Error().position.line, c.line) << c.text;
        EXPECT_EQ(lexer.Error().position.column, c.column) << c.text;
        EXPECT_EQ(lexer.Error().message, c.message) << c.text;
        ASSERT_FALSE(lexer.displayed.empty()) << c.text;
        EXPECT_EQ(lexer.displayed.front(), "line " + std::to_string(c.line) + ":" +
                                               std::to_string(c.column - 1) + " " + c.message)
            << c.text;
    }
}

// Each error is displayed, not only the first; a text without errors displays none.
TEST(Lexer, DisplaysEveryError) {
    RecordingLexer lexer(MakeCharStream("a #\r\n@ 0x"));
    // Asks the lexer directly, without a stream. Errors do not end the reading: the lexer drops
    // characters and goes on until it gives the end-of-input token.
    while (lexer.NextToken().TokenType() != kEOF) {}
    EXPECT_EQ(lexer.displayed,
              (std::vector<std::string>{"line 1:2 no viable alternative at character #",
                                        "line 2:0 no viable alternative at character @",
                                        "line 2:4 required (...)+ loop did not match anything "
                                        "at character <EOF>"}));
    // A # inside a comment is plain comment text and raises nothing.
    RecordingLexer clean(MakeCharStream("a /* # */ b"));
    while (clean.NextToken().TokenType() != kEOF) {}
    EXPECT_TRUE(clean.Error().Ok());
    EXPECT_TRUE(clean.displayed.empty());
}

TEST(Lexer, AnyBytesTokenizeWithoutCrash) {
    // The seed is fixed and the standard defines the output of mt19937, so each run lexes the same
    // mebibyte and a failure can be repeated.
    std::mt19937 rng(42);
    std::string bytes(1 << 20, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    bytes += "\x00\xff\xfe\xed\xa0\x80 /* \xef\xbf\xbf */ $";
    const auto tokens = AllTokens(bytes);
    EXPECT_FALSE(tokens.empty());
    // The same bytes once more, now turned into script text by ScriptTextFromBytes before they are
    // lexed.
    const auto latin = AllTokens(ScriptTextFromBytes(bytes));
    EXPECT_FALSE(latin.empty());
}

} // namespace
} // namespace bytrelle
