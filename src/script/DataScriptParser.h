#pragma once
// The DataScript parser: builds one syntax tree for a whole script, or records the first
// syntax error it cannot repair. One function per grammar rule; each names the rule it accepts.
#include "script/Parser.h"
#include "script/TreeAdaptor.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bytrelle {

// Raised when statements or expressions nest deeper than the parser allows.
class NestingTooDeepException : public RecognitionException {
public:
    explicit NestingTooDeepException(IntStream* input) : RecognitionException(input) {}
};

class DataScriptParser : public Parser {
public:
    using Result = ParserRuleReturnScope;
    static constexpr int kMaxNesting = 1000;

    explicit DataScriptParser(std::shared_ptr<TokenStream> input);

    const std::vector<std::string>& GetTokenNames() const override;
    std::string GetGrammarFileName() const override { return "DataScript.g"; }
    std::string GetErrorMessage(const RecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;

    // prog: optionList declList stmtList EOF
    Result prog();

    // When set, speculative parses of if statements are remembered by their start token, so
    // nested ifs are speculated once each; the trees and errors stay the same.
    bool RememberSpeculation = true;
    // Whether a name followed by "(" calls a built-in function; without, the script is read as
    // scripts were before calls, where that is an error or, behind an operand, a missing ";"
    // that the parser inserts.
    bool Calls = true;
    // Set once the parser has looked at a name followed by "(": only there does Calls change
    // what the parser does.
    bool SawCallSyntax = false;

    bool HasError = false;
    int ErrorLine = 0;
    int ErrorColumn = 0;
    std::string ErrorMessage;

private:
    Result optionList();
    Result option();
    Result optionVal();
    Result declList();
    Result decl();
    Result typeDeclList();
    Result typeDecl();
    Result datType();
    Result setDecl();
    Result setDeclList();
    Result setDeclItem();
    Result enumDecl();
    Result enumDeclList();
    Result enumDeclItem();
    Result constExpr();
    Result declExpr();
    Result arrIndex();
    Result stmtList();
    Result stmt();
    Result whileStmt();
    Result doStmt();
    Result forStmt();
    Result ifStmt();
    bool SpeculateIfElse();
    Result block();
    Result switchStmt();
    Result caseStmt();
    Result expr();
    Result orExpr();
    Result andExpr();
    Result equalityExpr();
    Result comparisonExpr();
    Result logicExpr();
    Result additiveExpr();
    Result multiplicativeExpr();
    Result notExpr();
    Result bitnotExpr();
    Result negationExpr();
    Result primary();
    Result call();

    using Rule = Result (DataScriptParser::*)();
    // One binary level: operand (operator operand)*, left-associative.
    Result BinaryLevel(Rule operand, const BitSet& operandFollow, const BitSet& ops,
                       const BitSet& opFollow);

    int LA(int i) { return input_->LookAhead(i); }
    TokenPtr LT(int i) { return input_->TokenAhead(i); }
    bool Building() const { return Backtracking == 0; }
    Result Begin() { Result r; r.Start = LT(1); return r; }
    Result& Finish(Result& r);
    // Calls a rule with its follow set on the follow stack.
    Result Call(Rule rule, const BitSet& follow);
    // Matches one token of the type and returns it. After a repair it is the token of the
    // type all the same: the one matched behind a surplus token, or a new one standing for a
    // missing token, at the unexpected token's place, with the type's fixed text.
    TokenPtr MatchToken(int type, const BitSet& follow);
    // Matches one token of a set; a repaired mismatch gives nothing.
    TokenPtr MatchSet(const BitSet& set, const BitSet& follow);
    // Fails the decision: sets Failed while speculating, else raises.
    void NoViableAlt(int decision);
    void EarlyExit(int decision);

    TreePtr Node(const TokenPtr& token) { return adaptor_->Create(token); }
    TreePtr Imaginary(int type);
    // The tree of ";": one node without children, shared by every empty statement, so a
    // script of millions of them costs no node each.
    TreePtr EmptyStatement();
    TreePtr Retyped(int type, const TokenPtr& token, const std::string& text) {
        return adaptor_->Create(type, token, text);
    }
    TreePtr Nil() { return adaptor_->CreateNil(); }
    // A for or do statement gives two trees; as the body of another statement they are
    // wrapped in one block so the statement keeps its shape.
    TreePtr Body(const TreePtr& tree);

    struct NestingGuard {
        NestingGuard(DataScriptParser& parser, int levels);
        ~NestingGuard() { parser.nesting_ -= levels; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        DataScriptParser& parser;
        int levels;
    };

    std::shared_ptr<TreeAdaptor> adaptor_;
    std::unordered_map<int, bool> ifSpeculations_;
    std::vector<TokenPtr> imaginaryTokens_; // by type, made on first use
    TreePtr emptyStatement_;                // made on first use
    int nesting_ = 0;
    // Set while a call's argument is about to be parsed: a comma may follow a name there.
    bool argumentFollows_ = false;
};

} // namespace bytrelle
