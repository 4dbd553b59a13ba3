#pragma once
// A result tree bound to plain controls, and a reader that adds leaves the way decoding does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BuiltinTypes.h"
#include "model/Analysis.h"
#include "model/ListInspector.h"
#include "model/ResultTree.h"
#include "model/ResultTreeObserver.h"
#include "session/DataSession.h"

namespace bytrelle::testing {

using Bytes = std::vector<std::uint8_t>;

class RecordingTreeObserver : public ResultTreeObserver {
public:
    int Depth = 0;
    int Rebuilds = 0;
    std::vector<NodeId> Focused;
    std::vector<NodeId> Repainted;

    void BeginChange() override { ++Depth; }
    void EndChange() override {
        --Depth;
        ++Rebuilds;
    }
    void FocusNode(NodeId node) override { Focused.push_back(node); }
    void RepaintNode(NodeId node) override { Repainted.push_back(node); }
};

class ResultTreeFixture {
public:
    RecordingTreeObserver view;
    ListInspector inspector;
    DataSession session;
    HexDocument& document = session.Document();
    ResultTree& tree = session.Tree();

    ResultTreeFixture() {
        tree.SetView(&view);
        tree.SetInspector(&inspector);
    }

    // What the data editor does before an analysis: fresh stream, new manager, reset tree.
    Analysis& StartAnalysis(const Bytes& bytes, bool bigEndian = false) {
        document.LoadBytes(bytes);
        return StartAnalysis(bigEndian);
    }
    Analysis& StartAnalysis(bool bigEndian = false) {
        tree.AttachData(document.Snapshot());
        tree.SetManager(std::make_unique<Analysis>(&tree));
        tree.ResetTree();
        tree.DataStream().SetBigEndian(bigEndian);
        return *tree.Manager();
    }

    // Reads one element of a built-in type (or of an enum or set stored in storageType) and
    // adds its leaf.
    NodeId Read(std::string_view typeName, std::string_view field, NodeKind kind,
                std::string_view storageType = {}, std::int32_t index = 0,
                std::int32_t count = 1) {
        ByteStream& stream = tree.DataStream();
        const std::string_view storage = storageType.empty() ? typeName : storageType;
        const auto start = static_cast<std::int32_t>(stream.Position());
        std::int32_t v = 0;
        if (IsCharType(storage))
            v = stream.ReadUInt8();
        else if (IsShortType(storage))
            v = static_cast<std::int16_t>(stream.ReadUInt16());
        else
            v = stream.ReadInt32();
        const auto end = static_cast<std::int32_t>(stream.Position());
        return tree.AddLeaf(typeName, field, kind, end, start, index, count, v);
    }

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
