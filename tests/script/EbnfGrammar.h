#pragma once
// A grammar written as EBNF text, rule by rule, and what follows from it: which rules may be
// empty, the tokens that can begin each rule (FIRST), and for every place in a rule the tokens
// that can come next inside the rule, with kEOR when the rule may end there (the follow sets of
// a recognizer that repairs single tokens).
//
// Notation: tokens and rules by name; {A B} a set of tokens matched as one; ( ) groups; ?, *
// and + after an element or group; | between alternatives. A place's set is named
// <element>_in_<rule>, where a set of tokens is the element "set". label=element names it
// <label>_in_<rule> instead, and a suffix @tag adds _<tag>. A trailing ! marks a place whose
// token the parser takes as its decision saw it: it has no set.
#include "script/BitSet.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bytrelle::testing_support {

struct GrammarPlace {
    std::string rule;
    std::string setName;
    bool taken = false;
    BitSet follow;
    BitSet tokens; // what the place matches: its token, its set, or its rule's FIRST set
};

class EbnfGrammar {
public:
    using Rules = std::vector<std::pair<std::string, std::string>>; // name, EBNF text
    // Raises std::invalid_argument for text it cannot read or a name it does not know.
    EbnfGrammar(const Rules& rules, const std::map<std::string, int>& tokenTypes);
    ~EbnfGrammar();

    BitSet First(const std::string& rule) const;
    bool Nullable(const std::string& rule) const;
    // Every place of every rule, rules in the given order, places in reading order.
    const std::vector<GrammarPlace>& Places() const { return places_; }

    struct Node;

private:
    void ComputeFirstSets();
    void CollectPlaces(const std::string& rule, const Node& node, const BitSet& after);
    BitSet FirstOf(const Node& node) const;
    bool NullableOf(const Node& node) const;

    std::vector<std::pair<std::string, std::unique_ptr<Node>>> rules_;
    std::map<std::string, BitSet> first_;
    std::map<std::string, bool> nullable_;
    std::vector<GrammarPlace> places_;
};

} // namespace bytrelle::testing_support
