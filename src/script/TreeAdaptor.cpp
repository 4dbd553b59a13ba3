/*
 * Creates nodes by way of tokens and joins them into trees. The Create overloads end in the one
 * that takes a token, and BecomeRoot for a token ends in the one that takes nodes. Nil nodes serve
 * as temporary list roots, which BecomeRoot and RulePostProcessing strip when they hold a single
 * child.
 */
#include "script/TreeAdaptor.h"

#include <stdexcept>

namespace bytrelle {

TreePtr CommonTreeAdaptor::Create(const TokenPtr& token) {
    return std::make_shared<CommonTree>(token);
}

void CommonTreeAdaptor::AddChild(const TreePtr& t, const TreePtr& child) {
    if (t && child) t->AddChild(child);
}

// newRoot may be null only when oldRoot is null too. A nil oldRoot hands over its children instead
// of becoming a child itself.
TreePtr CommonTreeAdaptor::BecomeRoot(const TreePtr& newRoot, const TreePtr& oldRoot) {
    if (!oldRoot) return newRoot;
    TreePtr root = newRoot;
    if (root->IsNil()) {
        if (root->ChildCount() > 1)
            throw std::runtime_error("more than one node as root (TODO: make exception hierarchy)");
        // An empty nil root is kept and takes oldRoot in.
        if (root->ChildCount() == 1) root = root->GetChild(0);
    }
    root->AddChild(oldRoot);
    return root;
}

TreePtr CommonTreeAdaptor::RulePostProcessing(const TreePtr& root) {
    if (root && root->IsNil() && root->ChildCount() == 1) return root->GetChild(0);
    return root;
}

TreePtr CommonTreeAdaptor::BecomeRoot(const TokenPtr& newRoot, const TreePtr& oldRoot) {
    return BecomeRoot(Create(newRoot), oldRoot);
}

TreePtr CommonTreeAdaptor::Create(int type, const TokenPtr& fromToken) {
    TokenPtr token = CreateToken(fromToken);
    token->SetTokenType(type);
    return Create(token);
}

TreePtr CommonTreeAdaptor::Create(int type, const TokenPtr& fromToken,
                                         const std::string& text) {
    TokenPtr token = CreateToken(fromToken);
    token->SetTokenType(type);
    token->SetText(text);
    return Create(token);
}

TreePtr CommonTreeAdaptor::Create(int type, const std::string& text) {
    return Create(CreateToken(type, text));
}

void CommonTreeAdaptor::SetType(const TreePtr&, int) {
    throw std::runtime_error("don't know enough about Tree node");
}

void CommonTreeAdaptor::SetText(const TreePtr&, const std::string&) {
    throw std::runtime_error("don't know enough about Tree node");
}

void CommonTreeAdaptor::SetTokenBoundaries(const TreePtr& t, const TokenPtr& startToken,
                                                 const TokenPtr& stopToken) {
    if (!t) return;
    // A missing token is recorded as 0, not as the -1 that makes a node fall back to its own
    // token.
    t->SetTokenStartIndex(startToken ? startToken->TokenIndex() : 0);
    t->SetTokenStopIndex(stopToken ? stopToken->TokenIndex() : 0);
}

TokenPtr CommonTreeAdaptor::CreateToken(int type, const std::string& text) {
    return std::make_shared<Token>(type, text);
}

// fromToken must not be null. The new Token object lets Create change type and text without
// touching fromToken.
TokenPtr CommonTreeAdaptor::CreateToken(const TokenPtr& fromToken) {
    return std::make_shared<Token>(Token::CopyOf(*fromToken));
}

} // namespace bytrelle
