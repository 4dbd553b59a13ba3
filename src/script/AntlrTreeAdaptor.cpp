/*
 * Makes tree nodes out of tokens and joins them into trees. The Create overloads that take a type
 * build a token through CreateToken and then wrap it with the one-argument Create, so an override
 * of either call reaches them too. Nil nodes only group children: BecomeRoot and
 * RulePostProcessing unwrap a nil that holds a single child.
 */
#include "script/AntlrTreeAdaptor.h"

#include <stdexcept>

namespace bytrelle {

ITreePtr TAntlrCommonTreeAdaptor::Create(const ITokenPtr& token) {
    return std::make_shared<TAntlrCommonTree>(token);
}

void TAntlrCommonTreeAdaptor::AddChild(const ITreePtr& t, const ITreePtr& child) {
    if (t && child) t->AddChild(child);
}

ITreePtr TAntlrCommonTreeAdaptor::BecomeRoot(const ITreePtr& newRoot, const ITreePtr& oldRoot) {
    if (!oldRoot) return newRoot;
    ITreePtr root = newRoot;
    if (root->IsNil()) {
        // A nil root is only a wrapper, so it has to lead to one real node. With one child, that
        // child becomes the root; with two or more the choice is ambiguous and throws; with none,
        // the nil itself takes oldRoot.
        if (root->ChildCount() > 1)
            throw std::runtime_error("more than one node as root (TODO: make exception hierarchy)");
        if (root->ChildCount() == 1) root = root->GetChild(0);
    }
    root->AddChild(oldRoot);
    return root;
}

ITreePtr TAntlrCommonTreeAdaptor::RulePostProcessing(const ITreePtr& root) {
    // A nil with no child or with several stays, since there is no single node to put in its
    // place.
    if (root && root->IsNil() && root->ChildCount() == 1) return root->GetChild(0);
    return root;
}

ITreePtr TAntlrCommonTreeAdaptor::BecomeRoot(const ITokenPtr& newRoot, const ITreePtr& oldRoot) {
    return BecomeRoot(Create(newRoot), oldRoot);
}

ITreePtr TAntlrCommonTreeAdaptor::Create(int type, const ITokenPtr& fromToken) {
    // The type is set on a new token, so fromToken keeps its own.
    ITokenPtr token = CreateToken(fromToken);
    token->SetTokenType(type);
    return Create(token);
}

ITreePtr TAntlrCommonTreeAdaptor::Create(int type, const ITokenPtr& fromToken,
                                         const std::string& text) {
    ITokenPtr token = CreateToken(fromToken);
    token->SetTokenType(type);
    token->SetText(text);
    return Create(token);
}

ITreePtr TAntlrCommonTreeAdaptor::Create(int type, const std::string& text) {
    return Create(CreateToken(type, text));
}

void TAntlrCommonTreeAdaptor::SetType(const ITreePtr&, int) {
    throw std::runtime_error("don't know enough about Tree node");
}

void TAntlrCommonTreeAdaptor::SetText(const ITreePtr&, const std::string&) {
    throw std::runtime_error("don't know enough about Tree node");
}

void TAntlrCommonTreeAdaptor::SetTokenBoundaries(const ITreePtr& t, const ITokenPtr& startToken,
                                                 const ITokenPtr& stopToken) {
    if (!t) return;
    t->SetTokenStartIndex(startToken ? startToken->TokenIndex() : 0);
    t->SetTokenStopIndex(stopToken ? stopToken->TokenIndex() : 0);
}

ITokenPtr TAntlrCommonTreeAdaptor::CreateToken(int type, const std::string& text) {
    return std::make_shared<TAntlrCommonToken>(type, text);
}

ITokenPtr TAntlrCommonTreeAdaptor::CreateToken(const ITokenPtr& fromToken) {
    // fromToken is dereferenced, so it must not be null.
    return std::make_shared<TAntlrCommonToken>(*fromToken);
}

} // namespace bytrelle
