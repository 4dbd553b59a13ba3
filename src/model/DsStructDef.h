#pragma once
// A struct: a name and its ordered members, each with a type and a fixed count.
#include <string>
#include <vector>

#include "model/DsTypeDef.h"

namespace bytrelle {

struct TDsStructDef {
    std::string Name;
    std::vector<TDsTypeDef> Members; // declaration order
};

} // namespace bytrelle
