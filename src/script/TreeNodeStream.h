#pragma once
// A syntax tree flattened into one array: a node, then DOWN, its children, UP when it has
// children. Tree parsers read it like a token stream and may jump to a node's index and back
// (GetNodeIndex, Push, Pop). The array points at the tree's own node handles, so the tree must
// not change while the stream is read.
#include "base/HugePageAllocator.h"
#include "script/TokenStream.h"
#include "script/TreeAdaptor.h"
#include "script/IntStream.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace bytrelle {

class TreeNodeStream : public IntStream {
public:
    virtual const TreePtr& Get(int i) = 0;
    virtual const TreePtr& NodeAhead(int k) = 0;
    virtual TreePtr TreeSource() = 0;
    virtual std::shared_ptr<bytrelle::TokenStream> TokenStream() = 0;
    virtual const std::shared_ptr<bytrelle::TreeAdaptor>& TreeAdaptor() = 0;
    virtual std::string ToString(int start, int stop) = 0;
};

class IndexedTreeNodeStream : public TreeNodeStream {
public:
    virtual void SetTokenStream(std::shared_ptr<bytrelle::TokenStream> ts) = 0;
    virtual int GetNodeIndex(const TreePtr& node) = 0;
    virtual void Push(int index) = 0;
    virtual int Pop() = 0;
};

class CommonTreeNodeStream : public IndexedTreeNodeStream {
public:
    explicit CommonTreeNodeStream(TreePtr tree);
    CommonTreeNodeStream(std::shared_ptr<bytrelle::TreeAdaptor> adaptor, TreePtr tree);
    CommonTreeNodeStream(std::shared_ptr<bytrelle::TreeAdaptor> adaptor, int initialBufferSize,
                               TreePtr tree);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override { return position_; }
    void Rewind(int marker) override { Seek(marker); }
    void Rewind() override { Seek(lastMarker_); }
    void Release(int) override {}
    void Seek(int index) override;
    int Size() override;

    const TreePtr& Get(int i) override;
    const TreePtr& NodeAhead(int k) override;
    TreePtr TreeSource() override { return root_; }
    std::shared_ptr<bytrelle::TokenStream> TokenStream() override { return tokens_; }
    const std::shared_ptr<bytrelle::TreeAdaptor>& TreeAdaptor() override { return adaptor_; }
    std::string ToString(int, int) override { return {}; }

    void SetTokenStream(std::shared_ptr<bytrelle::TokenStream> ts) override {
        tokens_ = std::move(ts);
    }
    int GetNodeIndex(const TreePtr& node) override;
    void Push(int index) override;
    int Pop() override;

private:
    void FillIfNeeded();
    void Fill(const TreePtr& t);
    void Append(const TreePtr* node);

    TreePtr root_;
    std::shared_ptr<bytrelle::TreeAdaptor> adaptor_;
    // Into the tree's child lists, root_ and the DOWN/UP nodes; a node per entry of the tree.
    std::vector<const TreePtr*, HugePageAllocator<const TreePtr*>> nodes_;
    // The node types, kept beside the nodes for fast look-ahead.
    std::vector<int, HugePageAllocator<int>> types_;
    std::unordered_map<const Tree*, int> firstIndex_; // made by the first GetNodeIndex
    TreePtr down_, up_, eof_;
    int position_ = -1;
    int lastMarker_ = 0;
    std::vector<int> jumpStack_;
    std::shared_ptr<bytrelle::TokenStream> tokens_;
};

} // namespace bytrelle
