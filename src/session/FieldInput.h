#pragma once
// The inspector's text of a field that reads its bytes (64-bit integers, floats, text), and
// the bytes a text the user entered stands for.
//
// Numbers are typed as the tree shows them, integers also in hexadecimal after 0x. Text is shown and entered without the
// double quotes: printable ASCII and UTF-8 as they are, \" and \\ for the quote and the
// backslash, \xNN for any byte. A text field keeps its length; a string keeps its bytes, so
// a shorter one is padded with zero bytes, and it holds no zero byte of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "result/NodeStore.h"

namespace bytrelle {

class ResultTree;

// What the inspector shows for the node.
std::string FieldInputText(const ResultTree& tree, NodeId node);

// The bytes the user's text stands for in the node's field, as many as the field has; raises
// std::runtime_error with the text to show when the text does not convert or does not fit.
std::vector<std::uint8_t> FieldInputBytes(const ResultTree& tree, NodeId node,
                                          std::string_view text);

} // namespace bytrelle
