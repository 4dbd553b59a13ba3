// The result tree as CSV (RFC 4180): one row per node in tree order, CR LF line ends, fields
// that hold a comma, a quotation mark or a line break quoted with their quotation marks doubled.
#include "result/TreeExport.h"

#include "result/ResultTree.h"

#include <vector>

namespace bytrelle {
namespace {

void AppendField(std::string& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendRow(const ResultTree& tree, NodeId node, const std::string& path, std::string& out) {
    const NodeRecord record = tree.Record(node);
    const bool valued = KindShowsValue(record.Kind);
    AppendField(out, path);
    out += ',';
    AppendField(out, valued ? tree.NodeTypeName(node) : std::string(KindName(record.Kind)));
    out += ',';
    AppendField(out, tree.NodeName(node));
    out += ',' + std::to_string(record.StartOffset()) + ',' + std::to_string(record.EndOffset()) + ',';
    AppendField(out, NodeNumberText(tree, node));
    out += ',';
    std::string text;
    tree.AppendNodeValueText(node, text);
    AppendField(out, text);
    out += "\r\n";
}

} // namespace

std::string NodePath(const ResultTree& tree, NodeId node) {
    std::vector<NodeId> line;
    for (NodeId at = node; at != kNoNode; at = tree.Parent(at)) line.push_back(at);
    std::string path;
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        if (it != line.rbegin()) path += '/';
        tree.AppendNodeName(*it, path);
    }
    return path;
}

void WriteCsvHeader(std::ostream& out) { out << "path,type,name,start,end,value,text\r\n"; }

// The path of a node is its parent's path, "/" and its name; the open ancestors' paths are kept
// on a stack while the nodes go by in pre-order.
bool WriteCsvRows(const ResultTree& tree, std::ostream& out, const ExportProgress& progress) {
    std::string buffer;
    std::vector<std::pair<NodeId, std::string>> open; // ancestors with their paths
    const auto count = static_cast<NodeId>(tree.NodeCount());
    for (NodeId node = 0; node < count; ++node) {
        while (!open.empty() && tree.SubtreeEnd(open.back().first) <= node) open.pop_back();
        std::string path = open.empty() ? std::string() : open.back().second + '/';
        tree.AppendNodeName(node, path);
        AppendRow(tree, node, path, buffer);
        if (tree.HasChildren(node)) open.emplace_back(node, std::move(path));
        if (buffer.size() > (1 << 20)) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
            if (progress && progress(node + 1)) return false;
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return true;
}

} // namespace bytrelle
