#pragma once
// The result tree written out for other programs, streamed node by node so that a tree of
// millions of nodes never stands in memory as text:
// - JSON: one document on one line, each node an object with its children nested
//   ({"name", "kind", "type", "start", "end", "value", "text", "children"}; type, value and
//   text only on nodes with a value);
// - CSV (RFC 4180): one row per node in tree order with its path from the root.
#include "result/NodeStore.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace bytrelle {

class ResultTree;

// Told the number of nodes written now and then; returns true to stop the export.
using ExportProgress = std::function<bool(std::uint64_t nodesWritten)>;

// Both return false when the progress stopped them (what was written stays written).
bool WriteJsonTree(const ResultTree& tree, std::ostream& out, const ExportProgress& progress = {});
// The CSV header line: path,type,name,start,end,value,text.
void WriteCsvHeader(std::ostream& out);
bool WriteCsvRows(const ResultTree& tree, std::ostream& out, const ExportProgress& progress = {});

// The names from the root down to the node, joined by "/", as the CSV's path column gives them.
std::string NodePath(const ResultTree& tree, NodeId node);

// A node's value as a number, as it is shown (unsigned types unsigned, 64-bit integers and
// floats as their texts); empty without a value and for text.
std::string NodeNumberText(const ResultTree& tree, NodeId node);

} // namespace bytrelle
