// Syntax trees, the tree adaptor, rewrite streams, the flattened node stream and the tree parser.
#include "script/RecognizerConstants.h"
#include "script/RewriteStreams.h"
#include "script/TreeParser.h"

#include <gtest/gtest.h>

namespace bytrelle {
namespace {

// Builds small trees by hand and checks how they are joined, copied, released, flattened into a
// node stream and walked by the tree parser. Leaf and Node make the trees through this one
// adaptor, while the rewrite streams get a shared adaptor of their own. Shapes are compared as
// text, either nested as in "(A B C)" or flat with navigation nodes. Stream and parser cases rely
// on the flat order, in which a node with children is followed by DOWN, its children and UP.
CommonTreeAdaptor adaptor;

TreePtr Leaf(const std::string& text, int type = 10, int line = 0, int column = -1) {
    auto token = std::make_shared<Token>(type, text);
    token->SetLine(line);
    token->SetColumn(column);
    return adaptor.Create(token);
}

// The type applies to the root alone. Calls nest: a Node among the children becomes a subtree, in
// the order given.
TreePtr Node(const std::string& text, std::initializer_list<TreePtr> children, int type = 10) {
    TreePtr n = Leaf(text, type);
    for (const auto& c : children) n->AddChild(c);
    return n;
}

// The stream's node texts joined by blanks, DOWN and UP written as 2 and 3.
std::string Flat(CommonTreeNodeStream& s) {
    std::string out;
    for (int i = 0; i < s.Size(); ++i) {
        if (i) out += ' ';
        // Navigation nodes are told apart by type, so a tree under test must not use kDOWN or kUP
        // for its own nodes.
        const int t = s.Get(i)->TokenType();
        out += t == kDOWN ? "2" : t == kUP ? "3" : s.Get(i)->Text();
    }
    return out;
}

TEST(Tree, AddChildTakesOverNilLists) {
    TreePtr a = Leaf("A");
    TreePtr nil = adaptor.CreateNil();
    nil->AddChild(Leaf("B"));
    nil->AddChild(Leaf("C"));
    // With no children yet, a adopts the nil node's list instead of copying it, so from here on
    // both nodes share one list.
    a->AddChild(nil);
    EXPECT_EQ(a->ToStringTree(), "(A B C)");
    EXPECT_EQ(a->GetChildren(), nil->GetChildren()); // the very list object
    a->AddChild(adaptor.CreateNil());
    a->AddChild(nullptr);
    EXPECT_EQ(a->ChildCount(), 2);
    // Adding nil again would append the shared list to itself while walking it, so it is refused.
    EXPECT_THROW(a->AddChild(nil), std::runtime_error); // its own list
    TreePtr d = Leaf("D");
    d->AddChild(Leaf("E"));
    // D already has a list, so B and C are appended to it one by one.
    d->AddChild(nil);
    EXPECT_EQ(d->ToStringTree(), "(D E B C)");
}

TEST(Tree, BecomeRootAndPostProcessing) {
    TreePtr nil = adaptor.CreateNil();
    nil->AddChild(Leaf("X"));
    // The first argument is the new root. A nil with a single child stands for that child, so X
    // takes Y under it.
    EXPECT_EQ(adaptor.BecomeRoot(nil, Leaf("Y"))->ToStringTree(), "(X Y)");
    TreePtr two = adaptor.CreateNil();
    two->AddChild(Leaf("P"));
    two->AddChild(Leaf("Q"));
    // With two children there is no telling which should be the root.
    EXPECT_THROW(adaptor.BecomeRoot(two, Leaf("Y")), std::runtime_error);
    TreePtr z = Leaf("Z");
    EXPECT_EQ(adaptor.BecomeRoot(z, nullptr), z);

    TreePtr one = adaptor.CreateNil();
    one->AddChild(Leaf("K"));
    // A nil with exactly one child gives way to that child; with none or several it is returned as
    // it is.
    EXPECT_EQ(adaptor.RulePostProcessing(one)->Text(), "K");
    TreePtr none = adaptor.CreateNil();
    EXPECT_EQ(adaptor.RulePostProcessing(none), none);
    EXPECT_EQ(adaptor.RulePostProcessing(two), two);
    EXPECT_EQ(two->ToStringTree(), "P Q");
    EXPECT_THROW(adaptor.SetType(z, 3), std::runtime_error);
}

TEST(Tree, DuplicatesPositionsAndText) {
    auto token = std::make_shared<Token>(33, "name");
    token->SetTokenIndex(9);
    token->SetLine(4);
    token->SetColumn(2);
    TreePtr n = adaptor.Create(token);
    n->SetTokenStartIndex(5);
    EXPECT_EQ(n->TokenStartIndex(), 5);
    TreePtr copy = n->DupNode();
    // The duplicate does not take over the explicit start of 5 and falls back to its token's
    // index, 9.
    EXPECT_EQ(copy->TokenStartIndex(), 9);
    EXPECT_EQ(copy->GetToken(), token);

    TreePtr imaginary = adaptor.Create(6, "TSTMTLIST");
    EXPECT_EQ(imaginary->Line(), 0);
    EXPECT_EQ(imaginary->Column(), 0);
    imaginary->AddChild(n);
    // A node without a line of its own reports the position of its first child.
    EXPECT_EQ(imaginary->Line(), 4);
    EXPECT_EQ(imaginary->Column(), 2);
    TreePtr deep = imaginary->DupTree();
    EXPECT_EQ(deep->ToStringTree(), "(TSTMTLIST name)");
    EXPECT_NE(deep->GetChild(0), n);
    EXPECT_EQ(adaptor.CreateNil()->ToString(), "nil");

    // The node gets a token of its own with the new type and text but the old position; the token
    // passed in stays unchanged.
    TreePtr typed = adaptor.Create(25, token, "NEGATE");
    EXPECT_EQ(typed->TokenType(), 25);
    EXPECT_EQ(typed->Text(), "NEGATE");
    EXPECT_EQ(typed->Line(), 4);
    EXPECT_EQ(token->Text(), "name");

    adaptor.SetTokenBoundaries(n, nullptr, token);
    // A missing start token counts as index 0.
    EXPECT_EQ(n->TokenStartIndex(), 0);
    EXPECT_EQ(n->TokenStopIndex(), 9);
}

TEST(Tree, DeepTreesAreReleasedWithoutRecursion) {
    TreePtr root = Leaf("r");
    Tree* at = root.get();
    for (int i = 0; i < 200000; ++i) {
        TreePtr child = Leaf("c");
        // The parent now owns the child, so the raw pointer taken next outlives the local.
        at->AddChild(child);
        at = child.get();
    }
    root.reset(); // must not exhaust the stack
    SUCCEED();
}

TEST(RewriteStreams, CardinalityAndCopies) {
    auto shared = std::make_shared<CommonTreeAdaptor>();
    RewriteRuleSubtreeStream one(shared, "rule expr");
    TreePtr x = Node("X", {Leaf("Y")});
    one.Add(x);
    EXPECT_EQ(one.NextTree(), x);
    // A lone element may be asked for again, but a tree cannot hang in two places, so later calls
    // give copies.
    TreePtr again = one.NextTree();
    EXPECT_NE(again, x);
    EXPECT_EQ(again->ToStringTree(), "(X Y)");

    RewriteRuleSubtreeStream two(shared, "rule stmt");
    two.Add(Leaf("A"));
    two.Add(Leaf("B"));
    EXPECT_EQ(two.NextTree()->Text(), "A");
    EXPECT_EQ(two.NextTree()->Text(), "B");
    // Repetition is for streams of one element; with two, a third request is an error.
    EXPECT_THROW(two.NextTree(), RewriteCardinalityException);
    two.Reset();
    EXPECT_EQ(two.NextNode()->Text(), "A"); // after Reset every element is a copy

    RewriteRuleSubtreeStream empty(shared, "rule decl");
    try {
        empty.NextTree();
        FAIL();
    } catch (const RewriteEmptyStreamException& e) {
        EXPECT_STREQ(e.what(), "rule decl");
    }

    RewriteRuleTokenStream tokens(shared, "token ID", std::make_shared<Token>(33, "id"));
    TreePtr t1 = tokens.NextTree();
    TreePtr t2 = tokens.NextTree();
    // Each call makes a new node around the same token.
    EXPECT_NE(t1, t2);
    EXPECT_EQ(t1->GetToken(), t2->GetToken());
    EXPECT_THROW(tokens.Dup(t1), std::runtime_error);
}

TEST(NodeStream, FlattensWithSharedNavigationNodes) {
    TreePtr root = Node("A", {Leaf("B"), Node("C", {Leaf("D")}), Leaf("E")});
    CommonTreeNodeStream s(root);
    EXPECT_EQ(Flat(s), "A 2 B C 2 D 3 E 3");
    // The lookup compares objects, not texts. All UP nodes are one object, so asking for the one
    // at 8 finds the one at 6; a new leaf "B" is not found at all.
    EXPECT_EQ(s.GetNodeIndex(s.Get(8)), 6); // the first UP
    EXPECT_EQ(s.GetNodeIndex(Leaf("B")), -1);
    EXPECT_EQ(s.GetNodeIndex(root->GetChild(2)), 7);

    CommonTreeNodeStream single(Leaf("A"));
    EXPECT_EQ(Flat(single), "A");
    EXPECT_EQ(single.NodeAhead(2)->TokenType(), kEOF);
    EXPECT_EQ(single.LookAhead(2), kEOF);
    EXPECT_EQ(single.LookAhead(-1), 0);

    TreePtr nil = adaptor.CreateNil();
    nil->AddChild(Leaf("B"));
    nil->AddChild(Leaf("C"));
    CommonTreeNodeStream list(nil);
    // A nil root is left out, along with its DOWN and UP.
    EXPECT_EQ(Flat(list), "B C");
}

TEST(NodeStream, PushAndPopNest) {
    CommonTreeNodeStream s(Node("A", {Leaf("B"), Leaf("C")}));
    s.Consume();
    // Push saves the current index, 1, and jumps to 3, where C stands in "A 2 B C 3". Pop returns
    // the index it goes back to.
    s.Push(3);
    EXPECT_EQ(s.NodeAhead(1)->Text(), "C");
    s.Push(0);
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(s.Pop(), 1);
    EXPECT_EQ(s.Index(), 1);
}

TEST(TreeParser, MatchAnySkipsSubtrees) {
    auto s = std::make_shared<CommonTreeNodeStream>(
        Node("A", {Leaf("B"), Node("C", {Leaf("D")}), Leaf("E")}));
    TreeParser p(s);
    p.MatchAny(*s);
    // The root's UP is at 8, so skipping the whole tree ends at 9. The UP at 6 belongs to C and
    // must not end the skip.
    EXPECT_EQ(s->Index(), 9);
    s->Seek(2);
    p.MatchAny(*s);
    EXPECT_EQ(s->Index(), 3);
    p.MatchAny(*s);
    EXPECT_EQ(s->Index(), 7);
}

TEST(TreeParser, ErrorsAtImaginaryNodesBorrowEarlierPositions) {
    TreePtr root = Node("R", {Leaf("x", 33, 3, 4), adaptor.Create(15, "TNOP")}, 4);
    auto s = std::make_shared<CommonTreeNodeStream>(root);
    TreeParser p(s);
    s->Seek(3); // at TNOP
    try {
        // TNOP has no line, so the exception takes the position of x, the nearest earlier node
        // with one, and marks it approximate.
        p.Match(*s, 16, nullptr);
        FAIL();
    } catch (const MismatchedTokenException& e) {
        EXPECT_EQ(e.Line, 3);
        EXPECT_EQ(e.Column, 4);
        EXPECT_TRUE(e.ApproximateLineInfo);
        EXPECT_EQ(e.UnexpectedType(), 15);
        std::vector<std::string> names(20, "\"N\"");
        EXPECT_EQ(p.GetErrorMessage(e, names), "mismatched input TNOP expecting \"N\"");
    }
}

} // namespace
} // namespace bytrelle
