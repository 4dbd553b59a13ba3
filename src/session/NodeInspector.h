#pragma once
// The inspector items of a result node, and the edits that write a new value into the data.
#include "result/NodeStore.h"

namespace bytrelle {

class DataSession;
class Inspector;

// Adds the node's value items (a struct: those of its direct value children) and expands the
// inspector's category. An item's new value is written at the node's start into the session's
// document, in the data's byte order; text that is no value raises std::runtime_error
// "Invalid hex data!" and changes nothing. 64-bit integers, floats and text are edited as
// FieldInput.h describes, in the byte order they were read in, with its messages. The items do nothing once the tree's ids change.
void FillNodeInspector(DataSession& session, NodeId node, Inspector& inspector);

} // namespace bytrelle
