#include "session/FieldInput.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "result/FieldText.h"
#include "result/ResultTree.h"
#include "symbols/Messages.h"

namespace bytrelle {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw std::runtime_error(FormatText(messages::kNotANumber, text));
}

[[noreturn]] void OutOfRange(std::string_view text, std::string_view typeName) {
    throw std::runtime_error(FormatText(messages::kNumberOutOfRange, text, typeName));
}

// The whole text as a number of type Number; raises for anything else.
template <typename Number>
Number ParseNumber(std::string_view text, std::string_view typeName) {
    const std::string_view t = Trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || end != t.data() + t.size())
        NotANumber(text);
    if (error == std::errc::result_out_of_range)
        OutOfRange(text, typeName);
    if (error != std::errc())
        NotANumber(text);
    return value;
}

std::uint64_t IntegerBits(std::string_view text, std::string_view typeName) {
    if (typeName != "uint64")
        return static_cast<std::uint64_t>(ParseNumber<std::int64_t>(text, typeName));
    if (Trimmed(text).starts_with('-')) { // a negative number is one, out of range
        ParseNumber<std::int64_t>(text, typeName);
        OutOfRange(text, typeName);
    }
    return ParseNumber<std::uint64_t>(text, typeName);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of text with its escapes resolved.
std::vector<std::uint8_t> Unescaped(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes.push_back(static_cast<std::uint8_t>(text[i]));
            continue;
        }
        const std::string_view rest = text.substr(i, 4);
        if (rest.size() >= 2 && (rest[1] == '\\' || rest[1] == '"')) {
            bytes.push_back(static_cast<std::uint8_t>(rest[1]));
            ++i;
        } else if (rest.size() == 4 && rest[1] == 'x' && HexValue(rest[2]) >= 0 &&
                   HexValue(rest[3]) >= 0) {
            bytes.push_back(static_cast<std::uint8_t>(HexValue(rest[2]) * 16 + HexValue(rest[3])));
            i += 3;
        } else {
            throw std::runtime_error(FormatText(messages::kInvalidEscape, rest.substr(0, 2)));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> TextBytes(NodeKind kind, std::int64_t size, std::string_view text) {
    std::vector<std::uint8_t> bytes = Unescaped(text);
    if (kind == NodeKind::Text) {
        if (static_cast<std::int64_t>(bytes.size()) != size)
            throw std::runtime_error(FormatText(messages::kTextLength, std::to_string(size)));
        return bytes;
    }
    if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end())
        throw std::runtime_error(std::string(messages::kZeroInString));
    if (static_cast<std::int64_t>(bytes.size()) > size - 1)
        throw std::runtime_error(FormatText(messages::kStringTooLong, std::to_string(size - 1)));
    bytes.resize(static_cast<std::size_t>(size), 0);
    return bytes;
}

std::vector<std::uint8_t> FieldBytes(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(record.EndOffset() - record.StartOffset()));
    bytes.resize(tree.ReadFieldBytes(record, bytes.size(), bytes.data()));
    return bytes;
}

} // namespace

std::string FieldInputText(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    std::string text;
    if (record.Kind == NodeKind::String || record.Kind == NodeKind::Text) {
        std::vector<std::uint8_t> bytes = FieldBytes(tree, node);
        if (record.Kind == NodeKind::String)
            bytes.erase(std::find(bytes.begin(), bytes.end(), 0), bytes.end());
        AppendEscapedText(text, bytes);
    } else {
        tree.AppendNodeValueText(node, text);
    }
    return text;
}

std::vector<std::uint8_t> FieldInputBytes(const ResultTree& tree, NodeId node,
                                          std::string_view text) {
    const NodeRecord record = tree.Record(node);
    const std::string& typeName = tree.NodeTypeName(node);
    const std::int64_t size = record.EndOffset() - record.StartOffset();
    const bool bigEndian = record.Value != 0;
    std::uint64_t bits = 0;
    switch (record.Kind) {
    case NodeKind::Int64: bits = IntegerBits(text, typeName); break;
    case NodeKind::Float: bits = std::bit_cast<std::uint32_t>(ParseNumber<float>(text, typeName)); break;
    case NodeKind::Double: bits = std::bit_cast<std::uint64_t>(ParseNumber<double>(text, typeName)); break;
    default: return TextBytes(record.Kind, size, text);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    StoreUnsigned(bits, static_cast<int>(size), bigEndian, bytes.data());
    return bytes;
}

} // namespace bytrelle
