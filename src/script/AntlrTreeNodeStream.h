/*
 * Gives tree-reading code an integer stream whose symbols are node types, with the nodes
 * themselves reachable by index or look-ahead. One interface holds the general reading calls, the
 * next adds finding a node and jumping to it, and the class implements both over arrays filled on
 * first use. The position starts at -1 and moves to 0 with that fill, so Index answers -1 until
 * another call has triggered it. Mark and Rewind remember a single position, while Push and Pop
 * can nest.
 */
#pragma once
// A syntax tree flattened into one array: a node, then DOWN, its children, UP when it has
// children. Tree parsers read it like a token stream; the evaluator re-walks stored subtrees
// through GetNodeIndex, Push and Pop.
#include "script/AntlrTokenStream.h"
#include "script/AntlrTreeAdaptor.h"
#include "script/IntStream.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace bytrelle {

class ITreeNodeStream : public IIntStream {
public:
    virtual const ITreePtr& Get(int i) = 0;
    virtual const ITreePtr& NodeAhead(int k) = 0;
    virtual ITreePtr TreeSource() = 0;
    virtual std::shared_ptr<ITokenStream> TokenStream() = 0;
    virtual const std::shared_ptr<ITreeAdaptor>& TreeAdaptor() = 0;
    virtual void SetUniqueNavigationNodes(bool flag) = 0;
    virtual std::string ToString(int start, int stop) = 0;
};

class ICommonTreeNodeStream : public ITreeNodeStream {
public:
    virtual void SetTokenStream(std::shared_ptr<ITokenStream> ts) = 0;
    virtual int GetNodeIndex(const ITreePtr& node) = 0;
    virtual void Push(int index) = 0;
    virtual int Pop() = 0;
};

class TAntlrCommonTreeNodeStream : public ICommonTreeNodeStream {
public:
    explicit TAntlrCommonTreeNodeStream(ITreePtr tree);
    TAntlrCommonTreeNodeStream(std::shared_ptr<ITreeAdaptor> adaptor, ITreePtr tree);
    TAntlrCommonTreeNodeStream(std::shared_ptr<ITreeAdaptor> adaptor, int initialBufferSize,
                               ITreePtr tree);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override { return position_; }
    void Rewind(int marker) override { Seek(marker); }
    // Returns to the last Mark, or to the start when there was none, since lastMarker_ begins at
    // 0.
    void Rewind() override { Seek(lastMarker_); }
    // Markers are plain positions, so there is nothing to free.
    void Release(int) override {}
    void Seek(int index) override;
    int Size() override;

    const ITreePtr& Get(int i) override;
    const ITreePtr& NodeAhead(int k) override;
    ITreePtr TreeSource() override { return root_; }
    std::shared_ptr<ITokenStream> TokenStream() override { return tokens_; }
    const std::shared_ptr<ITreeAdaptor>& TreeAdaptor() override { return adaptor_; }
    // Fill reads this flag, so it has to be set before the first call that fills the stream; after
    // that the entries are already made.
    void SetUniqueNavigationNodes(bool flag) override { uniqueNavigationNodes_ = flag; }
    std::string ToString(int, int) override { return {}; }

    void SetTokenStream(std::shared_ptr<ITokenStream> ts) override { tokens_ = std::move(ts); }
    int GetNodeIndex(const ITreePtr& node) override;
    void Push(int index) override;
    int Pop() override;

private:
    void FillIfNeeded();
    void Fill(const ITreePtr& t);
    void Append(const ITreePtr& node);

    ITreePtr root_;
    std::shared_ptr<ITreeAdaptor> adaptor_;
    std::vector<ITreePtr> nodes_;
    std::vector<int> types_; // the node types, kept beside the nodes for fast look-ahead
    // Keyed by address. nodes_ shares ownership of the same nodes, so the addresses stay valid
    // while the entries exist.
    std::unordered_map<const ITree*, int> firstIndex_;
    ITreePtr down_, up_, eof_;
    bool uniqueNavigationNodes_ = false;
    int position_ = -1;
    int lastMarker_ = 0;
    // Positions to return to, the most recent Push last.
    std::vector<int> jumpStack_;
    std::shared_ptr<ITokenStream> tokens_;
};

} // namespace bytrelle
