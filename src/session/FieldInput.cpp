/*
 * Converts between a decoded field's bytes and the text a user edits, in both directions. For
 * display, string and text bytes are fetched through the tree and escaped, while other values are
 * printed by the tree itself. For input, the field's built-in type decides: with a codec the text
 * is parsed to bits and stored in the byte order the field was read in, otherwise its escapes are
 * resolved and its length is fitted to the field. The document is not written here; the caller
 * gets the bytes, or a std::runtime_error.
 */
#include "session/FieldInput.h"

#include <algorithm>
#include <stdexcept>

#include "result/FieldText.h"
#include "result/ResultTree.h"
#include "symbols/BuiltinTypes.h"
#include "symbols/Messages.h"

namespace bytrelle {
namespace {

// The bits of the number the text stands for in the type; raises for anything else.
std::uint64_t NumberBits(const BuiltinType& type, std::string_view text) {
    const ParsedNumber parsed = type.Codec->Parse(type, text);
    switch (parsed.Result) {
    case ParsedNumber::Status::Ok: return parsed.Bits;
    case ParsedNumber::Status::OutOfRange:
        throw std::runtime_error(FormatText(SymbolMessage(MessageCode::NumberOutOfRange), text, type.Name));
    default: throw std::runtime_error(FormatText(SymbolMessage(MessageCode::NotANumber), text));
    }
}

// Gives -1 for a character that is no hex digit, which is how Unescaped rejects an escape such as
// \xG1.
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
        // Four characters cover the longest escape, \xNN. Near the end of the text substr returns
        // fewer, so the size is tested before each index.
        const std::string_view rest = text.substr(i, 4);
        if (rest.size() >= 2 && (rest[1] == '\\' || rest[1] == '"')) {
            bytes.push_back(static_cast<std::uint8_t>(rest[1]));
            ++i;
        } else if (rest.size() == 4 && rest[1] == 'x' && HexValue(rest[2]) >= 0 &&
                   HexValue(rest[3]) >= 0) {
            // For \x4F this is 4 * 16 + 15 = 79. The i += 3 and the loop's own step together pass
            // all four characters.
            bytes.push_back(static_cast<std::uint8_t>(HexValue(rest[2]) * 16 + HexValue(rest[3])));
            i += 3;
        } else {
            throw std::runtime_error(FormatText(SymbolMessage(MessageCode::InvalidEscape), rest.substr(0, 2)));
        }
    }
    return bytes;
}

// Lengths are compared after unescaping, so \x41 counts as one byte and a two-byte UTF-8 character
// as two.
std::vector<std::uint8_t> TextBytes(NodeKind kind, std::int64_t size, std::string_view text) {
    std::vector<std::uint8_t> bytes = Unescaped(text);
    if (kind == NodeKind::Text) {
        if (static_cast<std::int64_t>(bytes.size()) != size)
            throw std::runtime_error(FormatText(SymbolMessage(MessageCode::TextLength), std::to_string(size)));
        return bytes;
    }
    if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end())
        throw std::runtime_error(std::string(SymbolMessage(MessageCode::ZeroInString)));
    // One byte is reserved for the terminating zero: a field of 6 bytes takes at most 5, and abc
    // is stored as 61 62 63 00 00 00.
    if (static_cast<std::int64_t>(bytes.size()) > size - 1)
        throw std::runtime_error(FormatText(SymbolMessage(MessageCode::StringTooLong), std::to_string(size - 1)));
    bytes.resize(static_cast<std::size_t>(size), 0);
    return bytes;
}

std::vector<std::uint8_t> FieldBytes(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(record.EndOffset() - record.StartOffset()));
    // Shrinks the buffer to the count actually read, so unread zeros are not taken for data.
    bytes.resize(tree.ReadFieldBytes(record, bytes.size(), bytes.data()));
    return bytes;
}

} // namespace

std::string FieldInputText(const ResultTree& tree, NodeId node) {
    const NodeRecord record = tree.Record(node);
    std::string text;
    if (record.Kind == NodeKind::String || record.Kind == NodeKind::Text) {
        std::vector<std::uint8_t> bytes = FieldBytes(tree, node);
        // Shows the string up to its first zero byte, hiding terminator and padding; without a
        // zero, nothing is cut.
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
    const std::int64_t size = record.EndOffset() - record.StartOffset();
    const BuiltinType* type = BuiltinTypeOfKind(record.Kind, tree.NodeTypeName(node));
    if (type == nullptr || type->Codec == nullptr)
        return TextBytes(record.Kind, size, text);
    std::vector<std::uint8_t> bytes(type->Width);
    StoreUnsigned(NumberBits(*type, text), type->Width, record.ByteOrder(), bytes);
    return bytes;
}

} // namespace bytrelle
