// Bit sets, token matching with single-token repair, follow sets and resynchronisation.
#include "script/RecognizerConstants.h"
#include "script/Parser.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptTokens.h"
#include "script/ScriptSource.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

using namespace ds;

// Drives the bit sets and the recogniser's matching, repair, resynchronisation and message wording
// by hand, with no grammar rule in between. The parser cases build a Harness, which runs a short
// text through the lexer into a token stream shared with the parser. Match and Recover get that
// same stream as an argument, so its position afterwards tells what was consumed. Follow sets
// arrive as an argument of Match or through PushFollow, where the order of pushes decides how far
// a combined set reaches.
TEST(Bitset, MembersAcrossWords) {
    BitSet a = BitSet::Of({63});
    // A word holds 64 bits: 63 is the last bit of the first word and 64 the first bit of the
    // second, so b needs two words where a needs one.
    BitSet b = BitSet::Of({64, 1});
    EXPECT_TRUE(a.Member(63));
    EXPECT_FALSE(a.Member(64));
    EXPECT_FALSE(a.Member(-1));
    EXPECT_FALSE(b.Member(200));
    EXPECT_EQ(a.WordCount(), 1);
    EXPECT_EQ(b.WordCount(), 2);
    const BitSet u = a.Or(&b);
    EXPECT_EQ(u.WordCount(), 2);
    EXPECT_EQ(u.ToString(), "{1,63,64}");
    EXPECT_EQ(u.Size(), 3);
    EXPECT_EQ(a.ToString(), "{63}"); // Or leaves the operands alone
    EXPECT_EQ(BitSet().ToString(), "{}");
    EXPECT_TRUE(BitSet().IsEmpty());
    BitSet c = u.Clone();
    c.Remove(64);
    c.Remove(500);
    EXPECT_TRUE(c.Equals(BitSet::Of({1, 63})));
    // The word 2 has only bit 1 set. Trailing zero words do not count in the comparison, so sets
    // of one and three words can be equal.
    EXPECT_TRUE(BitSet::Of({1}).Equals(BitSet(std::vector<uint64_t>{2, 0, 0})));
}

// A parser over a DataScript text whose Match and recovery are driven by hand.
struct Harness {
    explicit Harness(const std::string& text)
        : tokens(std::make_shared<CommonTokenStream>(
              std::make_shared<DataScriptLexer>(MakeCharStream(text)))),
          parser(tokens) {}
    // Declared before parser, since members are initialised in declaration order and parser is
    // built from it.
    std::shared_ptr<CommonTokenStream> tokens;
    Parser parser;
};

TEST(Match, RepairsOrRaises) {
    const BitSet followSemi = BitSet::Of({ID});
    {   // a surplus token before the expected one is dropped
        Harness h("x ) ; y");
        h.parser.Match(*h.tokens, ID, nullptr);
        // The ")" is no SEMI but the token after it is, so both are consumed.
        h.parser.Match(*h.tokens, SEMI, &followSemi);
        EXPECT_EQ(h.tokens->TokenAhead(1)->Text(), "y");
        EXPECT_TRUE(h.parser.ErrorRecovery);
    }
    {   // a missing token that the next one may follow is taken as present
        Harness h("x y");
        h.parser.Match(*h.tokens, ID, nullptr);
        // The "y" is an ID and so in followSemi: the match succeeds without consuming it.
        h.parser.Match(*h.tokens, SEMI, &followSemi);
        EXPECT_EQ(h.tokens->TokenAhead(1)->Text(), "y");
    }
    {   // neither: raised, nothing consumed
        Harness h("x ) )");
        h.parser.Match(*h.tokens, ID, nullptr);
        try {
            // The second ")" rules out dropping the first, and RPAREN is not in followSemi, so
            // neither repair applies.
            h.parser.Match(*h.tokens, SEMI, &followSemi);
            FAIL() << "no exception";
        } catch (const MismatchedTokenException& e) {
            EXPECT_EQ(e.Expecting, SEMI);
            EXPECT_EQ(e.Token->Text(), ")");
            EXPECT_EQ(e.UnexpectedType(), RPAREN);
            EXPECT_EQ(h.parser.GetErrorMessage(e, TokenNames()),
                      "mismatched input ) expecting \"SEMI\"");
            EXPECT_STREQ(e.what(), "MismatchedTokenException(50<>32)");
        }
    }
    {   // while speculating, a mismatch only sets Failed
        Harness h(")");
        h.parser.Backtracking = 1;
        // No exception tells the caller of the mismatch here, so a speculating caller has to look
        // at Failed.
        h.parser.Match(*h.tokens, SEMI, &followSemi);
        EXPECT_TRUE(h.parser.Failed);
        EXPECT_EQ(h.tokens->Index(), 0);
    }
}

TEST(Match, EndOfRuleExtendsThroughTheFollowStack) {
    const BitSet outer = BitSet::Of({RCURLY});
    const BitSet inner = BitSet::Of({kEOR, COMMA});
    Harness h("}");
    h.parser.PushFollow(outer);
    // The "}" is not in inner, but kEOR there says the rule may end here, so the check goes on to
    // outer, which holds RCURLY.
    h.parser.Match(*h.tokens, COMMA, &inner); // the "}" may follow the rule: inserted
    EXPECT_EQ(h.tokens->Index(), 0);
    EXPECT_EQ(h.parser.CombineFollows(true).ToString(), "{31}");
    h.parser.PushFollow(inner);
    EXPECT_EQ(h.parser.CombineFollows(true).ToString(), "{31,37}");
    const BitSet stop = BitSet::Of({SEMI});
    h.parser.PushFollow(stop);
    h.parser.PushFollow(inner);
    // Combining with true starts at the last set pushed and goes down while kEOR is present: inner
    // gives 37 and goes on, stop gives 32 and ends it, so outer's 31 is left out. With false the
    // whole stack is joined. kEOR itself is not in the result.
    EXPECT_EQ(h.parser.CombineFollows(true).ToString(), "{32,37}");
    EXPECT_EQ(h.parser.CombineFollows(false).ToString(), "{31,32,37}");
}

TEST(Recover, ConsumesToTheRecoverySetAndAlwaysProgresses) {
    const BitSet set = BitSet::Of({SEMI});
    Harness h("; a b ; c");
    h.parser.PushFollow(set);
    const NoViableAltException e("d", 0, 0, h.tokens.get());
    h.parser.Recover(*h.tokens, e); // already at a ";": nothing consumed
    EXPECT_EQ(h.tokens->TokenAhead(1)->Text(), ";");
    // Without the forced step, a loop that fails and recovers at one place would never end. The
    // first ";" is passed, then "a" and "b".
    h.parser.Recover(*h.tokens, e); // same place again: one symbol first
    EXPECT_EQ(h.tokens->TokenAhead(1)->Text(), ";");
    EXPECT_EQ(h.tokens->TokenAhead(2)->Text(), "c");
}

TEST(ErrorMessages, NameTheOffendingToken) {
    Harness h("x");
    BaseRecognizer& r = h.parser;
    const auto& names = TokenNames();
    EXPECT_EQ(r.GetErrorMessage(NoViableAltException("d", 0, 0, h.tokens.get()), names),
              "no viable alternative at input x");
    EXPECT_EQ(r.GetErrorMessage(EarlyExitException(0, h.tokens.get()), names),
              "required (...)+ loop did not match anything at input x");
    EXPECT_EQ(r.GetErrorMessage(MismatchedSetException(std::nullopt, h.tokens.get()), names),
              "mismatched input x expecting set null");
    EXPECT_EQ(r.GetErrorMessage(
                  MismatchedSetException(BitSet::Of({52, 53}), h.tokens.get()), names),
              "mismatched input x expecting set {52,53}");
    EXPECT_EQ(r.GetErrorMessage(MismatchedTokenException(kEOF, h.tokens.get()), names),
              "mismatched input x expecting EOF");
    h.tokens->Consume();
    EXPECT_EQ(r.GetErrorMessage(NoViableAltException("d", 0, 0, h.tokens.get()), names),
              "no viable alternative at input <EOF>");
    EXPECT_EQ(BaseRecognizer::GetTokenErrorDisplay(std::make_shared<Token>(9)),
              "<9>");
    EXPECT_EQ(r.GetErrorHeader(NoViableAltException("d", 0, 0, h.tokens.get())), "line 0:-1");
}

TEST(ErrorMessages, LexerWordsCharacters) {
    struct Lexer : DataScriptLexer {
        using DataScriptLexer::DataScriptLexer;
    };
    auto chars = MakeCharStream("q");
    Lexer lexer(chars);
    const auto& none = lexer.GetTokenNames();
    // The expected value is a character code here and is shown as that character, not looked up as
    // a token type.
    EXPECT_EQ(lexer.GetErrorMessage(MismatchedTokenException('a', chars.get()), none),
              "mismatched character q expecting a");
    EXPECT_EQ(lexer.GetErrorMessage(MismatchedRangeException('0', '9', chars.get()), none),
              "mismatched character q  expecting set 0 ..9");
    EXPECT_EQ(lexer.GetErrorMessage(MismatchedSetException(std::nullopt, chars.get()), none),
              "mismatched character q expecting set ");
    chars->Consume();
    EXPECT_EQ(lexer.GetErrorMessage(NoViableAltException("d", 0, 0, chars.get()), none),
              "no viable alternative at character <EOF>");
}

TEST(DecisionMemory, StoresByDecisionAndDepth) {
    Harness h("");
    h.parser.SetDecisionValue(3, 1, 42);
    h.parser.SetLoopCount(3, 7);
    EXPECT_EQ(h.parser.GetDecisionValue(3, 1), 42);
    // Depth is part of the key: the 42 stored at depth 1 is not seen at depth 2, and a value not
    // stored reads as 0.
    EXPECT_EQ(h.parser.GetDecisionValue(3, 2), 0);
    EXPECT_EQ(h.parser.GetLoopCount(3), 7);
    EXPECT_EQ(h.parser.GetLoopCount(4), 0);
}

} // namespace
} // namespace bytrelle
