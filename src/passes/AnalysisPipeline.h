#pragma once
// The front end and the passes chained over one syntax tree.
#include <string>

namespace bytrelle {

class TDsManager;

// Parses the (trimmed) script text and runs the structure and validation passes with the
// manager. True when the script parsed and validated; otherwise the manager's ErrorLine,
// ErrorColumn and ErrorMessage tell why (line and column -1 for a validation error).
// A literal that does not convert raises EConvertError.
bool Check(TDsManager& manager, const std::string& script);

} // namespace bytrelle
