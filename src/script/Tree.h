#pragma once
// Syntax tree nodes. A node carries a token (or none: a nil node, used as a list root while
// trees are built) and an ordered child list; nodes know neither parent nor position.
#include "base/HugePageAllocator.h"
#include "script/Token.h"

#include <memory>
#include <string>
#include <vector>

namespace bytrelle {

class Tree;
using TreePtr = std::shared_ptr<Tree>;
// A script of millions of statements has lists of millions of children: large lists take
// huge pages, so that growing them costs few page faults.
using ChildList = std::vector<TreePtr, HugePageAllocator<TreePtr>>;

class Tree {
public:
    virtual ~Tree() = default;
    virtual const TreePtr& GetChild(int i) const = 0;
    virtual int ChildCount() const = 0;
    virtual void AddChild(const TreePtr& t) = 0;
    virtual bool IsNil() const = 0;
    virtual int TokenStartIndex() const = 0;
    virtual void SetTokenStartIndex(int n) = 0;
    virtual int TokenStopIndex() const = 0;
    virtual void SetTokenStopIndex(int n) = 0;
    virtual TreePtr DupTree() const = 0;
    virtual TreePtr DupNode() const = 0;
    virtual int TokenType() const = 0;
    virtual std::string Text() const = 0;
    virtual int Line() const = 0;
    virtual int Column() const = 0;
    virtual std::string ToStringTree() const = 0;
    virtual std::string ToString() const = 0;
    // The child list object itself (shared when a node took over a nil node's list).
    virtual const std::shared_ptr<ChildList>& GetChildren() const = 0;
    virtual const TokenPtr& GetToken() const = 0;
};

class CommonTree : public Tree {
public:
    explicit CommonTree(TokenPtr token = nullptr);
    ~CommonTree() override;

    const TreePtr& GetChild(int i) const override;
    int ChildCount() const override { return HasList() ? static_cast<int>(List()->size()) : 0; }
    TreePtr GetFirstChildWithType(int type) const;
    void AddChild(const TreePtr& t) override;
    bool IsNil() const override { return token_ == nullptr; }
    int TokenStartIndex() const override;
    void SetTokenStartIndex(int n) override { startIndex_ = n; }
    int TokenStopIndex() const override;
    void SetTokenStopIndex(int n) override { stopIndex_ = n; }
    TreePtr DupTree() const override;
    TreePtr DupNode() const override;
    int TokenType() const override;
    std::string Text() const override { return ToString(); }
    int Line() const override;
    int Column() const override;
    std::string ToStringTree() const override;
    std::string ToString() const override;
    const std::shared_ptr<ChildList>& GetChildren() const override { return List(); }
    const TokenPtr& GetToken() const override { return token_; }

private:
    void AppendTree(std::string& out) const;
    void ReleaseChildren();
    bool HasList() const { return children_ && *children_; }
    const std::shared_ptr<ChildList>& List() const;
    void SetList(std::shared_ptr<ChildList> list);

    TokenPtr token_;
    // Most nodes are leaves: the child list (shared when the node took over a nil node's list)
    // stays behind one pointer, so that a leaf spends 8 bytes on it instead of 16.
    std::unique_ptr<std::shared_ptr<ChildList>> children_;
    int startIndex_ = -1;
    int stopIndex_ = -1;
};

} // namespace bytrelle
