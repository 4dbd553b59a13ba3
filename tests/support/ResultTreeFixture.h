#pragma once
// A result tree bound to plain controls, and a reader that adds leaves the way decoding does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "symbols/BuiltinTypes.h"
#include "symbols/Analysis.h"
#include "support/ListInspector.h"
#include "result/ByteStream.h"
#include "result/ResultTree.h"
#include "result/TreeBuilder.h"
#include "session/DataSession.h"

namespace bytrelle::testing {

using Bytes = std::vector<std::uint8_t>;

// What a view hears of a tree.
struct RecordingTreeObserver {
    int Depth = 0;
    int Rebuilds = 0;
    std::vector<NodeId> Repainted;

    void Watch(ResultTree& tree) {
        tree.AddChangeBeginHandler([this] { ++Depth; });
        tree.AddChangeEndHandler([this] {
            --Depth;
            ++Rebuilds;
        });
        tree.AddNodeChangedHandler([this](NodeId node) { Repainted.push_back(node); });
    }
};

class ResultTreeFixture {
public:
    RecordingTreeObserver view;
    ListInspector inspector;
    DataSession session;
    HexDocument& document = session.Document();
    ResultTree& tree = session.Tree();

    ResultTreeFixture() {
        view.Watch(tree);
        tree.AddInvalidatedHandler([this] { inspector.ClearItems(); });
    }

    // What an apply does before the evaluation, over these bytes.
    Analysis& StartAnalysis(const Bytes& bytes, bool bigEndian = false) {
        document.LoadBytes(bytes);
        return StartAnalysis(bigEndian);
    }
    Analysis& StartAnalysis(bool bigEndian = false) {
        order = bigEndian ? std::endian::big : std::endian::little;
        Analysis& analysis = session.StartAnalysis();
        input.Attach(tree.Data());
        return analysis;
    }
    // The byte order Read reads in.
    std::endian order = std::endian::little;
    // What Read reads, from offset 0 after StartAnalysis.
    ByteStream input;

    // Reads one element of a built-in type (or of an enum or set stored in storageType) and
    // adds its leaf.
    NodeId Read(std::string_view typeName, std::string_view field, NodeKind kind,
                std::string_view storageType = {}, std::int32_t index = 0,
                std::int32_t count = 1) {
        const BuiltinType& type = *FindBuiltinType(storageType.empty() ? typeName : storageType);
        const std::int64_t start = input.Position();
        const std::int32_t v = type.ValueOf(input.ReadUnsigned(type.Width, order));
        return Builder().AddLeaf(typeName, field, kind, input.Position(), start, index, count, v,
                                 order, type.ValueSigned);
    }

    // A builder that continues the tree where it stands.
    TreeBuilder Builder() { return TreeBuilder(tree, input); }

    // The document's bytes.
    Bytes Data() const { return document.BytesAt(0, document.DataSize()); }

    NodeId Find(const std::string& text) const {
        for (NodeId node = 0; node < tree.NodeCount(); ++node)
            if (tree.NodeText(node) == text || tree.NodeName(node) == text)
                return node;
        ADD_FAILURE() << "no node " << text;
        return kNoNode;
    }
};

} // namespace bytrelle::testing
