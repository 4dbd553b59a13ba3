// The parser's token sets, derived from the grammar: every follow set at the place it belongs
// to, the FIRST sets its decisions test, and the operators of each expression level.
#include "EbnfGrammar.h"

#include "script/DataScriptFollowSets.h"
#include "script/DataScriptTokens.h"
#include "script/RecognizerConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace bytrelle {
namespace {

using testing_support::EbnfGrammar;
using testing_support::GrammarPlace;

// The grammar as the parser reads it, one row per parser rule, with the tokens that a rule
// takes as its decision saw them marked (see EbnfGrammar.h). prog's "EOF" is no element: the
// statements must reach the end of input, which prog checks without a repair.
const EbnfGrammar::Rules kDataScript = {
    {"prog", "optionList declList stmtList"},
    {"optionList", "(OPTIONS! LCURLY option* RCURLY SEMI)?"},
    {"option", "ID! TASSIGN optionVal SEMI"},
    {"optionVal", "ID! | constExpr"},
    {"declList", "(decl SEMI)*"},
    {"decl", "STRUCT! ID LCURLY typeDeclList RCURLY | typeDecl | setDecl | enumDecl"},
    {"typeDeclList", "(typeDecl SEMI)+"},
    {"typeDecl", "datType ID! | datType ID! LBRACKET! constExpr RBRACKET"},
    {"datType", "{ID RESERVE_TYPE}!"},
    {"setDecl", "RESERVE_TYPE! TSET! ID LCURLY setDeclList RCURLY"},
    {"setDeclList", "setDeclItem+"},
    {"setDeclItem", "ID! COLON constExpr COMMA"},
    {"enumDecl", "RESERVE_TYPE! ENUM! ID LCURLY enumDeclList RCURLY"},
    {"enumDeclList", "enumDeclItem+"},
    {"enumDeclItem", "ID! TASSIGN constExpr COMMA"},
    {"constExpr", "{DECIMAL_LITERAL HEX_LITERAL}"},
    {"declExpr", "datType DATA! | datType DATA! LBRACKET! arrIndex RBRACKET"},
    {"arrIndex", "constExpr | ID!"},
    {"stmtList", "stmt+"},
    {"stmt", "SEMI! | expr SEMI | TBREAK! SEMI | rule=ifStmt | rule=block | rule=switchStmt"
             " | rule=caseStmt | rule=whileStmt | rule=doStmt | rule=forStmt"},
    {"whileStmt", "TWHILE! LPAREN expr RPAREN stmt"},
    {"doStmt", "TDO! stmt TWHILE LPAREN expr RPAREN SEMI"},
    {"forStmt", "TFOR! LPAREN initExpr=expr SEMI testExpr=expr SEMI stepExpr=expr RPAREN stmt"},
    {"ifStmt", "TIF! LPAREN expr RPAREN thenStmt=stmt@else TELSE elseStmt=stmt"
               " | TIF! LPAREN expr RPAREN thenStmt=stmt@plain"},
    {"block", "LCURLY! stmtList RCURLY"},
    {"switchStmt", "TSWITCH! LPAREN expr RPAREN stmt"},
    {"caseStmt", "TCASE! constExpr COLON stmt | TDEFAULT! COLON stmt"},
    {"expr", "ID! TASSIGN! expr | ID! INC! | ID! DEC! | INC! ID | DEC! ID | declExpr | orExpr"},
    {"orExpr", "andExpr ({OR}! andExpr)*"},
    {"andExpr", "equalityExpr ({AND}! equalityExpr)*"},
    {"equalityExpr", "comparisonExpr ({EQ NE}! comparisonExpr)*"},
    {"comparisonExpr", "logicExpr ({GT LT LE GE}! logicExpr)*"},
    {"logicExpr", "additiveExpr ({BITXOR BITOR BITAND SHR SHL}! additiveExpr)*"},
    {"additiveExpr", "multiplicativeExpr ({PLUS MINUS}! multiplicativeExpr)*"},
    {"multiplicativeExpr", "notExpr ({STAR DIV MOD}! notExpr)*"},
    {"notExpr", "NOT!? bitnotExpr"},
    {"bitnotExpr", "BITNOT!? negationExpr"},
    {"negationExpr", "MINUS!? primary"},
    {"primary", "call | ID! | constExpr | LPAREN! expr RPAREN"},
    {"call", "ID! LPAREN! (expr (COMMA! expr)*)? RPAREN"},
};

const std::map<std::string, int>& TokenTypesByName() {
    static const std::map<std::string, int> types = {
#define BYTRELLE_TEST_TOKEN_TYPE(name, reported, text, level) {#name, ds::name},
        BYTRELLE_DS_TOKENS(BYTRELLE_TEST_TOKEN_TYPE)
#undef BYTRELLE_TEST_TOKEN_TYPE
    };
    return types;
}

std::string Names(const BitSet& set) { return set.ToString(ds::TokenNames()); }

const EbnfGrammar& DataScript() {
    static const EbnfGrammar grammar(kDataScript, TokenTypesByName());
    return grammar;
}

// Each set is the one of every place it is named after, and belongs to at least one; each place
// the parser may repair at has its set.
TEST(FollowSets, AreTheGrammars) {
    std::map<std::string, const BitSet*> parserSets;
    for (const auto& [name, set] : ds::follow::AllFollowSets())
        EXPECT_TRUE(parserSets.emplace(name, set).second) << name << " twice";
    std::set<std::string> placed;
    for (const GrammarPlace& place : DataScript().Places()) {
        if (place.taken) continue;
        const auto it = parserSets.find(place.setName);
        if (it == parserSets.end()) {
            ADD_FAILURE() << place.setName << " is missing; the grammar gives it "
                          << Names(place.follow);
            continue;
        }
        EXPECT_TRUE(it->second->Equals(place.follow))
            << place.setName << " is " << Names(*it->second) << "; the grammar gives "
            << Names(place.follow);
        placed.insert(place.setName);
    }
    for (const auto& [name, set] : parserSets)
        EXPECT_TRUE(placed.count(name)) << name << " belongs to no place of the grammar";
}

TEST(FollowSets, FirstSetsAreTheGrammars) {
    namespace f = ds::follow;
    const std::pair<const char*, const BitSet*> cases[] = {
        {"stmt", &f::firstOfStmt},
        {"expr", &f::firstOfExpr},
        {"constExpr", &f::constants},
        {"datType", &f::dataTypes},
    };
    for (const auto& [rule, set] : cases)
        EXPECT_TRUE(set->Equals(DataScript().First(rule)))
            << rule << ": " << Names(*set) << "; the grammar gives "
            << Names(DataScript().First(rule));
}

// Each level's operators, as the token table gives them, are the ones its rule matches; and
// every binary operator of the table joins at one of these levels.
TEST(FollowSets, OperatorLevelsAreTheGrammars) {
    using ds::OperatorLevel;
    const std::pair<const char*, OperatorLevel> levels[] = {
        {"orExpr", OperatorLevel::Or},
        {"andExpr", OperatorLevel::And},
        {"equalityExpr", OperatorLevel::Equality},
        {"comparisonExpr", OperatorLevel::Comparison},
        {"logicExpr", OperatorLevel::Logic},
        {"additiveExpr", OperatorLevel::Additive},
        {"multiplicativeExpr", OperatorLevel::Multiplicative},
    };
    BitSet all;
    for (const auto& [rule, level] : levels) {
        const GrammarPlace* operators = nullptr;
        for (const GrammarPlace& place : DataScript().Places())
            if (place.rule == rule && place.setName == "set_in_" + std::string(rule))
                operators = &place;
        ASSERT_NE(operators, nullptr) << rule;
        EXPECT_TRUE(ds::follow::OperatorsAt(level).Equals(operators->tokens))
            << rule << ": " << Names(ds::follow::OperatorsAt(level)) << "; the grammar gives "
            << Names(operators->tokens);
        all.OrInPlace(&operators->tokens);
    }
    for (int type = 0; type < ds::kTokenTypeCount; ++type)
        EXPECT_EQ(ds::IsBinaryOperatorType(type), all.Member(type)) << ds::TokenNames()[type];
}

// A small grammar whose sets are worked out by hand: loops, options, alternatives, a rule that
// may be empty, labels, tags and taken tokens.
TEST(EbnfGrammar, DerivesFollowSetsInsideEachRule) {
    enum { A = 10, B, C, D };
    const std::map<std::string, int> tokens = {{"A", A}, {"B", B}, {"C", C}, {"D", D}};
    const EbnfGrammar grammar({{"s", "first=a (B! a@again)* C? D"}, {"a", "A | B?"}}, tokens);
    EXPECT_TRUE(grammar.First("a").Equals(BitSet::Of({A, B})));
    EXPECT_TRUE(grammar.Nullable("a"));
    EXPECT_TRUE(grammar.First("s").Equals(BitSet::Of({A, B, C, D})));
    EXPECT_FALSE(grammar.Nullable("s"));
    struct Expected {
        const char* name;
        bool taken;
        BitSet follow;
    };
    const Expected expected[] = {
        {"first_in_s", false, BitSet::Of({B, C, D})},
        {"B_in_s", true, BitSet::Of({A, B, C, D})}, // a may be empty: then B, C or D
        {"a_in_s_again", false, BitSet::Of({B, C, D})},
        {"C_in_s", false, BitSet::Of({D})},
        {"D_in_s", false, BitSet::Of({kEOR})},
        {"A_in_a", false, BitSet::Of({kEOR})},
        {"B_in_a", false, BitSet::Of({kEOR})},
    };
    ASSERT_EQ(grammar.Places().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const GrammarPlace& place = grammar.Places()[i];
        EXPECT_EQ(place.setName, expected[i].name);
        EXPECT_EQ(place.taken, expected[i].taken) << expected[i].name;
        EXPECT_TRUE(place.follow.Equals(expected[i].follow))
            << expected[i].name << ": " << place.follow.ToString();
    }
    for (const char* text : {"A E", "(A", "A )", "x=", "{A"})
        EXPECT_THROW(EbnfGrammar({{"s", text}}, tokens), std::invalid_argument) << text;
}

} // namespace
} // namespace bytrelle
