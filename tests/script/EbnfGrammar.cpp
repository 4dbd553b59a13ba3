/*
 * Reads grammar rules written as text and works out which tokens can start each rule, whether it
 * can be empty, and what can begin and follow each element inside it. The constructor does all the
 * work in a fixed order: it collects the rule names, parses each text into a tree of nodes, grows
 * the start sets until they are stable, and only then records the places, which depend on those
 * sets. Afterwards First and Nullable are mere lookups.
 */
#include "EbnfGrammar.h"

#include "script/RecognizerConstants.h"

#include <cctype>
#include <stdexcept>

namespace bytrelle::testing_support {

// One element of a parsed rule. Sequence and Choice hold any number of children; Optional, Star
// and Plus hold exactly one, the repeated element; Token, Set and Rule are leaves. A Sequence
// without children stands for empty text.
struct EbnfGrammar::Node {
    enum class Kind { Token, Set, Rule, Sequence, Choice, Optional, Star, Plus };
    Kind kind = Kind::Sequence;
    BitSet tokens;        // Token and Set
    std::string rule;     // Rule
    // The name under which the place is recorded, built from the element's label, the rule and an
    // optional suffix.
    std::string setName;  // Token, Set and Rule
    bool taken = false;   // Token and Set
    std::vector<Node> children;
};

namespace {

using Node = EbnfGrammar::Node;
using Kind = Node::Kind;

Node Of(Kind kind) {
    Node node;
    node.kind = kind;
    return node;
}

// Reads one rule's text into a tree of nodes.
class RuleReader {
public:
    RuleReader(std::string rule, const std::string& text, const std::map<std::string, int>& tokens,
               const std::map<std::string, int>& rules)
        : rule_(std::move(rule)), tokens_(tokens), rules_(rules) {
        // Splits the text into words: a letter starts a name of letters, digits and underscores,
        // and other characters except spaces stand alone. "x=ID!*" becomes x, =, ID, !, *.
        for (size_t i = 0; i < text.size();) {
            if (std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
            } else if (std::isalpha(static_cast<unsigned char>(text[i]))) {
                size_t end = i;
                while (end < text.size() &&
                       (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                    ++end;
                words_.push_back(text.substr(i, end - i));
                i = end;
            } else {
                words_.push_back(text.substr(i++, 1));
            }
        }
    }

    Node Read() {
        Node body = Choice();
        // Choice stops at a word it cannot use, such as a ")" that was never opened, so leftover
        // words mean a malformed rule.
        if (at_ != words_.size()) Fail("unexpected " + words_[at_]);
        return body;
    }

private:
    // Consumes the word only if it matches, and answers false at the end of the text, so optional
    // marks can be tried without a bounds check.
    bool Next(const std::string& word) {
        if (at_ < words_.size() && words_[at_] == word) {
            ++at_;
            return true;
        }
        return false;
    }
    std::string Word() {
        if (at_ == words_.size()) Fail("unexpected end");
        return words_[at_++];
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument("rule " + rule_ + ": " + what);
    }

    // A rule without "|" still becomes a Choice with one child. An empty alternative, as in "A |",
    // becomes an empty Sequence and makes the choice nullable.
    Node Choice() {
        Node choice = Of(Kind::Choice);
        do choice.children.push_back(Sequence());
        while (Next("|"));
        return choice;
    }
    // Stops in front of "|" and ")" without consuming them; Choice and Element do that.
    Node Sequence() {
        Node sequence = Of(Kind::Sequence);
        while (at_ < words_.size() && words_[at_] != "|" && words_[at_] != ")")
            sequence.children.push_back(Repeated());
        return sequence;
    }
    // Takes one mark at most. A second, as in "A?*", would be read as the name of the next
    // element.
    Node Repeated() {
        Node element = Element();
        for (const auto& [mark, kind] : {std::pair{"?", Kind::Optional}, {"*", Kind::Star},
                                         {"+", Kind::Plus}}) {
            if (Next(mark)) {
                Node wrapper = Of(kind);
                wrapper.children.push_back(std::move(element));
                return wrapper;
            }
        }
        return element;
    }
    // Reads a group, a set in braces, or a name with an optional label in front of "=". A group
    // returns early, so "!" and "@" apply only to the other two forms.
    Node Element() {
        if (Next("(")) {
            Node group = Choice();
            if (!Next(")")) Fail("( without )");
            return group;
        }
        Node element;
        std::string name;
        if (Next("{")) {
            element.kind = Kind::Set;
            while (!Next("}")) element.tokens.Add(Token(Word()));
            name = "set";
        } else {
            // The label only names the place; the word behind "=" is what gets looked up.
            // "left=expr" in the rule sum refers to expr and is recorded as left_in_sum.
            name = Word();
            std::string elementName = name;
            if (Next("=")) elementName = Word();
            // Tokens are tried first, so a name that is both a token and a rule counts as the
            // token.
            if (tokens_.count(elementName)) {
                element.kind = Kind::Token;
                element.tokens.Add(Token(elementName));
            } else if (rules_.count(elementName)) {
                element.kind = Kind::Rule;
                element.rule = elementName;
            } else {
                Fail("unknown name " + elementName);
            }
        }
        element.taken = Next("!");
        if (element.taken && element.kind == Kind::Rule) Fail("a rule is never taken: " + name);
        element.setName = name + "_in_" + rule_;
        // The suffix keeps apart two places with the same name in one rule: "ID@first" in the rule
        // expr gives ID_in_expr_first.
        if (Next("@")) element.setName += "_" + Word();
        return element;
    }
    int Token(const std::string& name) const {
        const auto it = tokens_.find(name);
        if (it == tokens_.end()) Fail("unknown token " + name);
        return it->second;
    }

    std::string rule_;
    // Both maps are held by reference and must outlive the reader.
    const std::map<std::string, int>& tokens_;
    const std::map<std::string, int>& rules_;
    std::vector<std::string> words_;
    size_t at_ = 0;
};

} // namespace

EbnfGrammar::EbnfGrammar(const Rules& rules, const std::map<std::string, int>& tokenTypes) {
    std::map<std::string, int> ruleIndex;
    // The names are collected before any text is parsed, so a rule can refer to one that comes
    // later, or to itself.
    for (const auto& [name, text] : rules) ruleIndex[name] = static_cast<int>(ruleIndex.size());
    for (const auto& [name, text] : rules)
        rules_.emplace_back(name, std::make_unique<Node>(
                                      RuleReader(name, text, tokenTypes, ruleIndex).Read()));
    ComputeFirstSets();
    // A rule's outermost body can be followed only by the rule's end, hence kEOR as the starting
    // set.
    for (const auto& [name, body] : rules_) CollectPlaces(name, *body, BitSet::Of({kEOR}));
}

// Defined here because destroying the owned nodes needs the complete Node type.
EbnfGrammar::~EbnfGrammar() = default;

BitSet EbnfGrammar::First(const std::string& rule) const { return first_.at(rule); }

bool EbnfGrammar::Nullable(const std::string& rule) const { return nullable_.at(rule); }

// Rules refer to each other, so their sets grow together until none changes.
void EbnfGrammar::ComputeFirstSets() {
    // Each rule needs an entry before the first pass, since FirstOf and NullableOf look up
    // referenced rules with at(), which throws on a missing one.
    for (const auto& [name, body] : rules_) {
        first_[name] = BitSet();
        nullable_[name] = false;
    }
    // With a = b C and b = D?, the first pass finds nothing for a, as b is still empty and not
    // nullable; the second gives a the set {D, C}; the third changes nothing and ends the loop.
    // Sets only grow, so it terminates.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [name, body] : rules_) {
            const BitSet first = FirstOf(*body);
            const bool nullable = NullableOf(*body);
            if (!first.Equals(first_[name]) || nullable != nullable_[name]) changed = true;
            first_[name] = first;
            nullable_[name] = nullable;
        }
    }
}

BitSet EbnfGrammar::FirstOf(const Node& node) const {
    switch (node.kind) {
    case Kind::Token:
    case Kind::Set: return node.tokens;
    case Kind::Rule: return first_.at(node.rule);
    case Kind::Sequence: {
        BitSet first;
        for (const Node& child : node.children) {
            const BitSet f = FirstOf(child);
            first.OrInPlace(&f);
            // Later elements can start the sequence only while all those before them can be empty:
            // "A? B" starts with A or B, "A B" only with A.
            if (!NullableOf(child)) break;
        }
        return first;
    }
    // Choice, Optional, Star and Plus all start with whatever one of their children starts with.
    default: {
        BitSet first;
        for (const Node& child : node.children) {
            const BitSet f = FirstOf(child);
            first.OrInPlace(&f);
        }
        return first;
    }
    }
}

bool EbnfGrammar::NullableOf(const Node& node) const {
    switch (node.kind) {
    case Kind::Token:
    case Kind::Set: return false;
    case Kind::Rule: return nullable_.at(node.rule);
    case Kind::Optional:
    case Kind::Star: return true;
    case Kind::Plus: return NullableOf(node.children.front());
    case Kind::Sequence:
        for (const Node& child : node.children)
            if (!NullableOf(child)) return false;
        // Also reached by a sequence without children, which is how empty text counts as nullable.
        return true;
    case Kind::Choice:
        for (const Node& child : node.children)
            if (NullableOf(child)) return true;
        return false;
    }
    return false;
}

// `after` is what may come after the node inside the rule (kEOR: the rule's end).
void EbnfGrammar::CollectPlaces(const std::string& rule, const Node& node, const BitSet& after) {
    switch (node.kind) {
    case Kind::Token:
    case Kind::Set:
    case Kind::Rule:
        // A rule reference is recorded as one place with that rule's start set; its body is not
        // entered from here.
        places_.push_back({rule, node.setName, node.taken, after, FirstOf(node)});
        return;
    case Kind::Choice:
    case Kind::Optional:
        for (const Node& child : node.children) CollectPlaces(rule, child, after);
        return;
    case Kind::Star:
    case Kind::Plus: { // after the element: the element again, or what comes after the loop
        const Node& element = node.children.front();
        CollectPlaces(rule, element, FirstOf(element).Or(&after));
        return;
    }
    case Kind::Sequence: {
        // Places are collected in reading order; each element's follow needs the ones after it.
        std::vector<BitSet> follows(node.children.size());
        BitSet next = after;
        // Runs from the back, carrying what can start the rest. For "A B? C" at a rule's end, C is
        // followed by kEOR, B by C, and A by B or C, because B can be left out.
        for (size_t i = node.children.size(); i-- > 0;) {
            follows[i] = next;
            BitSet before = FirstOf(node.children[i]);
            if (NullableOf(node.children[i])) before.OrInPlace(&next);
            next = before;
        }
        for (size_t i = 0; i < node.children.size(); ++i)
            CollectPlaces(rule, node.children[i], follows[i]);
        return;
    }
    }
}

} // namespace bytrelle::testing_support
