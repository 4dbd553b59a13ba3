/*
 * Keeps tree construction and inspection behind an interface, so that its users need not name a
 * node class. The concrete adaptor passes its queries on to the node and, where it checks for a
 * null tree, answers with a neutral value. Creation from a type and text runs in two steps:
 * CreateToken makes the token, which then becomes a node.
 */
#pragma once
// Builds and inspects syntax trees for the recognizers. Holds no state.
#include "script/Tree.h"

namespace bytrelle {

class TreeAdaptor {
public:
    virtual ~TreeAdaptor() = default;
    virtual TreePtr Create(const TokenPtr& token) = 0;
    virtual TreePtr DupTree(const TreePtr& t) = 0;
    virtual TreePtr DupNode(const TreePtr& t) = 0;
    // A nil node has no token; it gathers children until a real root is known.
    virtual TreePtr CreateNil() = 0;
    virtual bool IsNil(const TreePtr& t) = 0;
    virtual void AddChild(const TreePtr& t, const TreePtr& child) = 0;
    // Puts oldRoot beneath newRoot and returns the root to use from then on, which can differ from
    // newRoot when that is a nil wrapper.
    virtual TreePtr BecomeRoot(const TreePtr& newRoot, const TreePtr& oldRoot) = 0;
    // Returns the tree to keep, which can be the only child of root instead of root.
    virtual TreePtr RulePostProcessing(const TreePtr& root) = 0;
    virtual void GetUniqueId(const TreePtr& t) = 0;
    virtual TreePtr BecomeRoot(const TokenPtr& newRoot, const TreePtr& oldRoot) = 0;
    virtual TreePtr Create(int type, const TokenPtr& fromToken) = 0;
    virtual TreePtr Create(int type, const TokenPtr& fromToken, const std::string& text) = 0;
    virtual TreePtr Create(int type, const std::string& text) = 0;
    virtual int GetType(const TreePtr& t) = 0;
    virtual void SetType(const TreePtr& t, int type) = 0;
    virtual std::string GetText(const TreePtr& t) = 0;
    virtual void SetText(const TreePtr& t, const std::string& text) = 0;
    virtual TokenPtr GetToken(const TreePtr& t) = 0;
    virtual void SetTokenBoundaries(const TreePtr& t, const TokenPtr& startToken,
                                    const TokenPtr& stopToken) = 0;
    virtual int GetTokenStartIndex(const TreePtr& t) = 0;
    virtual int GetTokenStopIndex(const TreePtr& t) = 0;
    virtual TreePtr GetChild(const TreePtr& t, int i) = 0;
    virtual int GetChildCount(const TreePtr& t) = 0;
};

class CommonTreeAdaptor : public TreeAdaptor {
public:
    TreePtr Create(const TokenPtr& token) override;
    TreePtr DupTree(const TreePtr& t) override { return t ? t->DupTree() : nullptr; }
    TreePtr DupNode(const TreePtr& t) override { return t ? t->DupNode() : nullptr; }
    TreePtr CreateNil() override { return Create(TokenPtr{}); }
    // Unlike the neighbouring queries this one dereferences t, so t must not be null. Lists filled
    // through CommonTree::AddChild hold no null entries.
    bool IsNil(const TreePtr& t) override { return t->IsNil(); }
    void AddChild(const TreePtr& t, const TreePtr& child) override;
    TreePtr BecomeRoot(const TreePtr& newRoot, const TreePtr& oldRoot) override;
    TreePtr RulePostProcessing(const TreePtr& root) override;
    void GetUniqueId(const TreePtr&) override {}
    TreePtr BecomeRoot(const TokenPtr& newRoot, const TreePtr& oldRoot) override;
    TreePtr Create(int type, const TokenPtr& fromToken) override;
    TreePtr Create(int type, const TokenPtr& fromToken, const std::string& text) override;
    TreePtr Create(int type, const std::string& text) override;
    // 0 stands both for no tree and for a nil node.
    int GetType(const TreePtr& t) override { return t ? t->TokenType() : 0; }
    void SetType(const TreePtr& t, int type) override;
    std::string GetText(const TreePtr& t) override { return t ? t->Text() : std::string(); }
    void SetText(const TreePtr& t, const std::string& text) override;
    TokenPtr GetToken(const TreePtr& t) override { return t ? t->GetToken() : nullptr; }
    void SetTokenBoundaries(const TreePtr& t, const TokenPtr& startToken,
                            const TokenPtr& stopToken) override;
    // -1 stands for no tree, and also for a nil node whose index was not set.
    int GetTokenStartIndex(const TreePtr& t) override { return t ? t->TokenStartIndex() : -1; }
    int GetTokenStopIndex(const TreePtr& t) override { return t ? t->TokenStopIndex() : -1; }
    TreePtr GetChild(const TreePtr& t, int i) override { return t ? t->GetChild(i) : nullptr; }
    int GetChildCount(const TreePtr& t) override { return t ? t->ChildCount() : 0; }

    // Create calls these virtually, so a subclass can supply another kind of Token by overriding
    // them.
    virtual TokenPtr CreateToken(int type, const std::string& text);
    virtual TokenPtr CreateToken(const TokenPtr& fromToken);
};

} // namespace bytrelle
