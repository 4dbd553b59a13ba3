#pragma once
// The DataScript parser: builds one syntax tree for a whole script, or records the first
// syntax error it cannot repair. One function per grammar rule; each names the rule it accepts.
#include "script/DataScriptTokens.h"
#include "script/Diagnostic.h"
#include "script/Parser.h"
#include "script/TreeAdaptor.h"

#include <memory>
#include <optional>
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
    MessageCode GetErrorCode(const RecognitionException& e) const override;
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

    // The first syntax error the parser could not repair, at its token (line and column from
    // 1 in the text read; 0 and 0 at the end of input); Ok() while there was none.
    const Diagnostic& Error() const { return error_; }

private:
    // The places where a rule chooses among its alternatives, or needs a list's first element:
    // a decision that finds nothing to take fails there.
    enum class Decision {
        OptionVal, TypeDeclList, TypeDecl, SetDeclList, EnumDeclList, DeclExpr, ArrIndex,
        StmtList, Stmt, Expr, Primary
    };

    // One function per grammar rule. A rule either starts with the token or rule that its
    // callers' decisions have seen, and takes it (see Take), or makes a decision of its own.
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
    // The if statement with its else part or without; also the speculation's reading.
    Result IfStatement(bool withElse);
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
    Result BinaryLevel(ds::OperatorLevel level, Rule operand, const BitSet& operandFollow);
    // Whether the tokens ahead begin a declaration: declList's decision.
    bool StartsDecl();

    // The steps of a rule, and its one failure path.
    // A step fails only while speculating (outside, a mismatch is repaired or raised): it sets
    // Failed. From then on every step does nothing and gives nothing, and the loops of the
    // rules end, so the failure goes back through the rules to the speculation without a check
    // after each step; and no tree is built meanwhile, as none is while speculating. A failed
    // speculation is ordinary (every if without an else has one), so it raises no exception:
    // one thrown per if would slow the first reading down.
    //
    // A token that the rule's decision has seen: taken without repair, so it has no follow
    // set. Not finding it is a fault of the parser, raised as std::logic_error.
    TokenPtr Take(int type);
    TokenPtr TakeOneOf(const BitSet& set);
    // Matches one token of the type and returns it. After a repair it is the token of the
    // type all the same: the one matched behind a surplus token, or a new one standing for a
    // missing token, at the unexpected token's place, with the type's fixed text.
    TokenPtr Expect(int type, const BitSet& follow);
    // Matches one token of a set; a repaired mismatch gives nothing.
    TokenPtr ExpectOneOf(const BitSet& set, const BitSet& follow);
    // Calls a rule with its follow set on the follow stack.
    [[nodiscard]] Result Call(Rule rule, const BitSet& follow);
    // The element of a list rule: a rule, then a closing token when there is one. The tokens
    // behind each element built may be let go of when nothing looks back past one.
    struct ListElement {
        Rule rule;
        const BitSet* follow;
        int closer = 0;
        const BitSet* closerFollow = nullptr;
        bool releaseBehind = false;
    };
    // Adds elements to a nil-rooted list as long as the tokens ahead start one; gives how many.
    template <typename Starts>
    int Repeat(TreePtr& list, const ListElement& element, Starts starts);
    // A list rule: element* or, when it names the decision that reports an empty one, element+.
    template <typename Starts>
    Result List(const ListElement& element, Starts starts, std::optional<Decision> nonEmpty);
    // Fail the decision: set Failed while speculating, else raise.
    Result NoViableAlt(Decision decision);
    Result EarlyExit(Decision decision);

    int LA(int i) { return input_->LookAhead(i); }
    TokenPtr LT(int i) { return input_->TokenAhead(i); }
    bool Building() const { return Backtracking == 0; }
    // A rule's result starts and finishes only while building: the boundaries are the tree's.
    Result Begin() {
        Result r;
        if (Building()) r.Start = LT(1);
        return r;
    }
    Result& Finish(Result& r);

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

    Diagnostic error_;
    std::shared_ptr<TreeAdaptor> adaptor_;
    std::unordered_map<int, bool> ifSpeculations_;
    std::vector<TokenPtr> imaginaryTokens_; // by type, made on first use
    TreePtr emptyStatement_;                // made on first use
    int nesting_ = 0;
    // Set while a call's argument is about to be parsed: a comma may follow a name there.
    bool argumentFollows_ = false;
};

template <typename Starts>
int DataScriptParser::Repeat(TreePtr& list, const ListElement& element, Starts starts) {
    int count = 0;
    while (!Failed && starts()) {
        const Result item = Call(element.rule, *element.follow);
        if (element.closer) Expect(element.closer, *element.closerFollow);
        if (Building()) {
            list->AddChild(item.Tree);
            if (element.releaseBehind) input_->ReleaseBehind();
        }
        ++count;
    }
    return count;
}

template <typename Starts>
DataScriptParser::Result DataScriptParser::List(const ListElement& element, Starts starts,
                                                std::optional<Decision> nonEmpty) {
    Result r = Begin();
    r.Tree = Building() ? Nil() : nullptr;
    if (Repeat(r.Tree, element, starts) == 0 && nonEmpty) return EarlyExit(*nonEmpty);
    return Finish(r);
}

} // namespace bytrelle
