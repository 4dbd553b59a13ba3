// Character and token streams: positions, look-ahead in both directions, marks.
#include "script/RecognizerConstants.h"
#include "script/StringStream.h"
#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/ScriptSource.h"
#include "script/TextCodec.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

TEST(CharStream, LookAheadAtEdges) {
    StringStream s(u"ab");
    EXPECT_EQ(s.LookAhead(0), 0);
    EXPECT_EQ(s.LookAhead(-1), kEOF);
    EXPECT_EQ(s.LookAhead(1), 'a');
    EXPECT_EQ(s.LookAhead(2), 'b');
    EXPECT_EQ(s.LookAhead(3), kEOF);
    s.Consume();
    EXPECT_EQ(s.LookAhead(-1), 'a');
    s.Consume();
    s.Consume(); // past the end: no harm
    EXPECT_EQ(s.LookAhead(1), kEOF);
    EXPECT_EQ(s.Substring(0, 10), "ab");
}

TEST(CharStream, MarksNestAndRestorePositions) {
    StringStream s(u"a\r\nbc");
    s.Consume();
    const int m1 = s.Mark();
    s.Seek(4); // forward seeks count lines
    EXPECT_EQ(s.Line(), 2);
    EXPECT_EQ(s.Column(), 1);
    const int m2 = s.Mark();
    EXPECT_EQ(m2, m1 + 1);
    s.Consume();
    s.Rewind(m1); // drops m2 too
    EXPECT_EQ(s.Index(), 1);
    EXPECT_EQ(s.Line(), 1);
    EXPECT_EQ(s.Column(), 1);
    EXPECT_EQ(s.Mark(), m1); // the record is reused
}

TEST(TokenStream, LooksAheadAndBackOverHiddenTokens) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream("a /*x*/ b  c"));
    CommonTokenStream s(lexer);
    EXPECT_EQ(s.TokenAhead(1)->Text(), "a");
    EXPECT_EQ(s.TokenAhead(2)->Text(), "b");
    EXPECT_EQ(s.TokenAhead(3)->Text(), "c");
    EXPECT_EQ(s.TokenAhead(-1), nullptr);
    EXPECT_EQ(s.TokenAhead(0), nullptr);
    EXPECT_EQ(s.LookAhead(0), 0);
    s.Consume();
    EXPECT_EQ(s.Index(), 4); // past the blank, the comment and the blank
    EXPECT_EQ(s.TokenAhead(-1)->Text(), "a");
    const TokenPtr end1 = s.TokenAhead(5);
    const TokenPtr end2 = s.TokenAhead(5);
    EXPECT_EQ(end1->TokenType(), kEOF);
    EXPECT_NE(end1, end2);
    EXPECT_EQ(s.ToString(), "a /*x*/ b  c");
    EXPECT_EQ(s.ToString(2, 4), "/*x*/ b");
    EXPECT_EQ(s.ToString(-1, 2), "");
}

// A reader that will not look back lets go of whole chunks of tokens behind the previous one;
// tokens shared before stay valid, and the stream gives nothing for the tokens let go of. A
// short text's buffer has small chunks: the same holds for them.
TEST(TokenStream, ReleasedTokensStayValidWhereShared) {
    for (const int chunk : {16, TokenBuffer::kMaxChunkSize}) {
        std::string script;
        for (int i = 0; i < 3 * chunk; ++i) script += "a ";
        auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(script));
        CommonTokenStream s(std::make_shared<TokenBuffer>(lexer, chunk));
        const TokenPtr first = s.TokenAhead(1);
        for (int i = 0; i < 2 * chunk; ++i) s.Consume();
        s.ReleaseBehind();
        EXPECT_EQ(first->Text(), "a");
        EXPECT_EQ(first->TokenIndex(), 0);
        // Tokens and blanks alternate: the previous token is at 4 chunks less 2, in the 4th chunk.
        EXPECT_EQ(s.TokenAhead(-1)->TokenIndex(), 4 * chunk - 2);
        EXPECT_EQ(s.Get(3 * chunk - 1), nullptr);
        EXPECT_EQ(s.Get(3 * chunk)->Text(), "a");
        EXPECT_EQ(s.TokenAhead(1)->TokenIndex(), 4 * chunk);
    }
}

TEST(TokenStream, EmptyScriptGivesEndOfInput) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(""));
    CommonTokenStream s(lexer);
    EXPECT_EQ(s.Size(), 0);
    const TokenPtr t = s.TokenAhead(1);
    EXPECT_EQ(t->TokenType(), kEOF);
    EXPECT_EQ(t->Line(), 0);
    EXPECT_EQ(t->Column(), -1);
}

TEST(Token, TextAndToStringForms) {
    Token bare(5);
    EXPECT_EQ(bare.Text(), "");
    EXPECT_EQ(bare.ToString(), "[@-1,0:0='<no text>',<5>,line:0]");
    auto input = MakeCharStream("hello");
    Token cut(input, 33, 99, 1, 3);
    cut.SetLine(7);
    EXPECT_EQ(cut.ToString(), "[@-1,1:3='ell',<33>,channel=99,line:7]");
    const Token copy = Token::CopyOf(cut);
    EXPECT_EQ(copy.Text(), "ell");
    EXPECT_EQ(copy.StartIndex(), 0);
}

TEST(TextCodec, ConvertsAndFallsBack) {
    EXPECT_TRUE(IsValidUtf8("caf\xc3\xa9"));
    EXPECT_FALSE(IsValidUtf8("caf\xe9"));
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80")); // an encoded surrogate
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));     // overlong
    EXPECT_EQ(DecodeScriptBytes("caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xf0\x9f\x98\x80z")), "a\xf0\x9f\x98\x80z");
    EXPECT_EQ(Utf16ToUtf8(u"\xd800"), "\xef\xbf\xbd");
    EXPECT_EQ(NormalizeLineBreaks("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\rd\r\n");
}

} // namespace
} // namespace bytrelle
