/*
 * Separates code that builds or walks trees from the class of node in use. Construction goes
 * through Create, AddChild and BecomeRoot, RulePostProcessing then tidies the result, and the
 * getters forward to the node itself. The getters written here take a null tree and answer with a
 * neutral value, so a caller can pass on a look-ahead that found no node without testing it first.
 * IsNil is the exception and needs a real node.
 */
#pragma once
// Builds and inspects syntax trees for the recognizers. Holds no state.
#include "script/AntlrTree.h"

namespace bytrelle {

// TAntlrCommonTreeNodeStream accepts any implementation, but IsNil and GetChildCount must agree
// with the node's own IsNil and ChildCount. The stream decides on DOWN by asking the adaptor and
// on UP by asking the node, so a difference would leave the two unbalanced.
class ITreeAdaptor {
public:
    virtual ~ITreeAdaptor() = default;
    virtual ITreePtr Create(const ITokenPtr& token) = 0;
    virtual ITreePtr DupTree(const ITreePtr& t) = 0;
    virtual ITreePtr DupNode(const ITreePtr& t) = 0;
    virtual ITreePtr CreateNil() = 0;
    virtual bool IsNil(const ITreePtr& t) = 0;
    virtual void AddChild(const ITreePtr& t, const ITreePtr& child) = 0;
    virtual ITreePtr BecomeRoot(const ITreePtr& newRoot, const ITreePtr& oldRoot) = 0;
    virtual ITreePtr RulePostProcessing(const ITreePtr& root) = 0;
    virtual void GetUniqueId(const ITreePtr& t) = 0;
    virtual ITreePtr BecomeRoot(const ITokenPtr& newRoot, const ITreePtr& oldRoot) = 0;
    virtual ITreePtr Create(int type, const ITokenPtr& fromToken) = 0;
    virtual ITreePtr Create(int type, const ITokenPtr& fromToken, const std::string& text) = 0;
    virtual ITreePtr Create(int type, const std::string& text) = 0;
    virtual int GetType(const ITreePtr& t) = 0;
    virtual void SetType(const ITreePtr& t, int type) = 0;
    virtual std::string GetText(const ITreePtr& t) = 0;
    virtual void SetText(const ITreePtr& t, const std::string& text) = 0;
    virtual ITokenPtr GetToken(const ITreePtr& t) = 0;
    virtual void SetTokenBoundaries(const ITreePtr& t, const ITokenPtr& startToken,
                                    const ITokenPtr& stopToken) = 0;
    virtual int GetTokenStartIndex(const ITreePtr& t) = 0;
    virtual int GetTokenStopIndex(const ITreePtr& t) = 0;
    virtual ITreePtr GetChild(const ITreePtr& t, int i) = 0;
    virtual int GetChildCount(const ITreePtr& t) = 0;
};

class TAntlrCommonTreeAdaptor : public ITreeAdaptor {
public:
    ITreePtr Create(const ITokenPtr& token) override;
    ITreePtr DupTree(const ITreePtr& t) override { return t ? t->DupTree() : nullptr; }
    ITreePtr DupNode(const ITreePtr& t) override { return t ? t->DupNode() : nullptr; }
    // A nil node is one made over a null token; it groups children without standing for any input
    // itself.
    ITreePtr CreateNil() override { return Create(ITokenPtr{}); }
    bool IsNil(const ITreePtr& t) override { return t->IsNil(); }
    void AddChild(const ITreePtr& t, const ITreePtr& child) override;
    ITreePtr BecomeRoot(const ITreePtr& newRoot, const ITreePtr& oldRoot) override;
    ITreePtr RulePostProcessing(const ITreePtr& root) override;
    void GetUniqueId(const ITreePtr&) override {}
    ITreePtr BecomeRoot(const ITokenPtr& newRoot, const ITreePtr& oldRoot) override;
    ITreePtr Create(int type, const ITokenPtr& fromToken) override;
    ITreePtr Create(int type, const ITokenPtr& fromToken, const std::string& text) override;
    ITreePtr Create(int type, const std::string& text) override;
    // Type 0 for a null tree is also what the stream's LookAhead gives when there is no node
    // before the cursor.
    int GetType(const ITreePtr& t) override { return t ? t->TokenType() : 0; }
    void SetType(const ITreePtr& t, int type) override;
    std::string GetText(const ITreePtr& t) override { return t ? t->Text() : std::string(); }
    void SetText(const ITreePtr& t, const std::string& text) override;
    ITokenPtr GetToken(const ITreePtr& t) override { return t ? t->GetToken() : nullptr; }
    void SetTokenBoundaries(const ITreePtr& t, const ITokenPtr& startToken,
                            const ITokenPtr& stopToken) override;
    // Null gives -1, which stays distinct from 0, the index SetTokenBoundaries records for a
    // missing token.
    int GetTokenStartIndex(const ITreePtr& t) override { return t ? t->TokenStartIndex() : -1; }
    int GetTokenStopIndex(const ITreePtr& t) override { return t ? t->TokenStopIndex() : -1; }
    ITreePtr GetChild(const ITreePtr& t, int i) override { return t ? t->GetChild(i) : nullptr; }
    int GetChildCount(const ITreePtr& t) override { return t ? t->ChildCount() : 0; }

    // Virtual, so that a subclass can supply another token class while the Create overloads stay
    // as they are.
    virtual ITokenPtr CreateToken(int type, const std::string& text);
    virtual ITokenPtr CreateToken(const ITokenPtr& fromToken);
};

} // namespace bytrelle
