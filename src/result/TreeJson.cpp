#include "result/TreeExport.h"

#include "result/ResultTree.h"
#include "symbols/BuiltinTypes.h"

#include <charconv>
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

// The node's number as it is shown: unsigned types unsigned, 64-bit integers and floats as
// their texts.
std::string NodeNumberText(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    const BuiltinType* type = BuiltinTypeOfKind(record.Kind, {});
    if (type != nullptr && type->Codec != nullptr) {
        std::string text;
        tree.AppendNodeValueText(node, text);
        return text;
    }
    return KindHasValue(record.Kind) ? std::to_string(record.Value) : std::string();
}

namespace {

// Whether the decimal integer is exactly a JSON number in every reader (within +-2^53).
bool IsSafeInteger(const std::string& text) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 53;
    const bool negative = !text.empty() && text[0] == '-';
    std::uint64_t magnitude = 0;
    const char* first = text.data() + (negative ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), magnitude);
    return error == std::errc() && end == text.data() + text.size() && magnitude <= kLimit;
}

// The value of a field that reads its bytes: a number without loss of precision (a 64-bit
// integer beyond 2^53 and the floats that JSON has no number for as a string), the text of a
// text field without its quotes.
void AppendReadValue(std::string& out, NodeKind kind, const std::string& shown) {
    const BuiltinType* type = BuiltinTypeOfKind(kind, {});
    if (type == nullptr || type->Codec == nullptr) {
        const std::size_t close = shown.rfind('"');
        std::string inner = shown.size() >= 2 && close > 0 ? shown.substr(1, close - 1) : shown;
        AppendJsonString(out, inner);
        return;
    }
    const bool isNumber = type->Codec == &kIntegerCodec ? IsSafeInteger(shown)
                                                        : shown.find('n') == std::string::npos;
    if (isNumber)
        out += shown;
    else
        AppendJsonString(out, shown);
}

void AppendNode(const ResultTree& tree, NodeId node, std::string& out) {
    const NodeRecord record = tree.Record(node);
    out += "{\"name\": ";
    AppendJsonString(out, tree.NodeName(node));
    out += ", \"kind\": \"";
    out += KindName(record.Kind);
    out += '"';
    const std::string& type = tree.NodeTypeName(node);
    if (KindShowsValue(record.Kind) && !type.empty()) {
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
    } else if (KindReadsBytes(record.Kind) && !type.empty()) {
        std::string text;
        tree.AppendNodeValueText(node, text);
        out += ", \"value\": ";
        AppendReadValue(out, record.Kind, text);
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
