#pragma once
// The structure identification pass: registers the options and every top-level declaration
// (variables, structs, enums, sets) in the manager before anything is checked or evaluated.
// It skips the statements and checks nothing.
#include "model/DsTypeDef.h"
#include "passes/DsTreePass.h"

#include <optional>

namespace bytrelle {

class TStructID : public TDsTreePass {
public:
    explicit TStructID(std::shared_ptr<ICommonTreeNodeStream> input);

    // Walks the whole tree from its TPROGRAM root.
    void program();

private:
    void optionDef();
    void declaration();
    std::optional<TDsTypeDef> typeDecl();
    void structDef();
    void enumDef();
    void setDef();
    void skipStatements();
};

} // namespace bytrelle
