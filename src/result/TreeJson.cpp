#include "result/TreeExport.h"

#include "result/ResultTree.h"

#include <cstdio>
#include <vector>

namespace bytrelle {
namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// The node's number as it is shown: unsigned types unsigned.
std::string NodeNumberText(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    if (record.Kind == NodeKind::Char || record.Kind == NodeKind::Short ||
        record.Kind == NodeKind::Int) {
        std::string text;
        tree.AppendNodeValueText(node, text);
        return text;
    }
    return KindHasValue(record.Kind) ? std::to_string(record.Value) : std::string();
}

namespace {

void AppendNode(const ResultTree& tree, NodeId node, std::string& out) {
    const NodeRecord record = tree.Record(node);
    out += "{\"name\": ";
    AppendJsonString(out, tree.NodeName(node));
    out += ", \"kind\": \"";
    out += KindName(record.Kind);
    out += '"';
    const std::string& type = tree.NodeTypeName(node);
    if (KindHasValue(record.Kind) && !type.empty()) {
        out += ", \"type\": ";
        AppendJsonString(out, type);
    }
    out += ", \"start\": " + std::to_string(record.StartOffset());
    out += ", \"end\": " + std::to_string(record.EndOffset());
    if (KindHasValue(record.Kind) && !type.empty()) {
        out += ", \"value\": " + NodeNumberText(tree, node);
        std::string text;
        tree.AppendNodeValueText(node, text);
        out += ", \"text\": ";
        AppendJsonString(out, text);
    }
    out += ", \"children\": [";
}

} // namespace

// Nodes are stored in pre-order, so one pass with a stack of open nodes nests them.
bool WriteJsonTree(const ResultTree& tree, std::ostream& out, const ExportProgress& progress) {
    std::string buffer;
    std::vector<NodeId> open;
    const auto flush = [&] {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    };
    const auto closeUntil = [&](NodeId next) {
        while (!open.empty() && tree.SubtreeEnd(open.back()) <= next) {
            buffer += "]}";
            open.pop_back();
        }
    };
    const auto count = static_cast<NodeId>(tree.NodeCount());
    for (NodeId node = 0; node < count; ++node) {
        closeUntil(node);
        if (!open.empty() && tree.FirstChild(open.back()) != node) buffer += ", ";
        AppendNode(tree, node, buffer);
        open.push_back(node);
        if (buffer.size() > (1 << 20)) {
            flush();
            if (progress && progress(node + 1)) return false;
        }
    }
    closeUntil(count);
    buffer += '\n';
    flush();
    return true;
}

} // namespace bytrelle
