#pragma once
// What the tree passes over a DataScript syntax tree share: the token names, node matching
// that returns the node's text, constants, type names and the holder walk of the program.
#include "script/TreeParser.h"
#include "symbols/SourcePlace.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace bytrelle {

class Analysis;

class TreePass : public TreeParser {
public:
    TreePass(std::shared_ptr<IndexedTreeNodeStream> input, std::string grammarFileName);

    const std::vector<std::string>& GetTokenNames() const override;
    std::string GetGrammarFileName() const override { return grammarFileName_; }
    void SetAnalysis(Analysis* analysis) { analysis_ = analysis; }

    // Walks the whole tree from its TPROGRAM root:
    // (TPROGRAM (TOPTIONLIST optionDef*) (TDECLLIST declaration*) (TSTMTLIST ...))
    void program();

protected:
    virtual void optionDef() = 0;
    virtual void declaration() = 0;
    // The statement holder's children, from the DOWN that may follow TSTMTLIST.
    virtual void statements() = 0;

    int LA(int i) { return input_->LookAhead(i); }
    // The text of the next node. It lives as long as the pass: readers key what they look up
    // once per name by its address.
    const std::string& TextAhead();
    // Matches a node of the type and returns its text, read just before the match.
    std::string MatchText(int type);
    void MatchNode(int type) { Match(*input_, type, nullptr); }
    // The value of a DECIMAL_LITERAL or HEX_LITERAL node; 0 after a recovered error. A
    // literal that does not convert raises ConversionError with the literal's place.
    std::int32_t Constant();
    // Where the next node's token stands in the parsed text.
    SourcePlace PlaceAhead();
    // An ID or RESERVE_TYPE node, matched as a set; empty after a repaired mismatch.
    std::string TypeName();
    // Catches a recognition error of a rule: reports it (to nowhere) and resynchronises.
    void RecoverFrom(const RecognitionException& e);
    [[noreturn]] void NoViableAlt();
    [[noreturn]] void EarlyExit();

    Analysis* analysis_ = nullptr;

private:
    std::string grammarFileName_;
    // Token texts are made on demand; the pass keeps those it handed out, one per node.
    std::unordered_map<const Tree*, std::string> texts_;
};

} // namespace bytrelle
