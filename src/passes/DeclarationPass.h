#pragma once
// The structure identification pass: registers the options and every top-level declaration
// (variables, structs, enums, sets) in the analysis before anything is checked or evaluated.
// It skips the statements and checks nothing.
#include "symbols/TypedDeclaration.h"
#include "passes/TreePass.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace bytrelle {

class DeclarationPass : public TreePass {
public:
    explicit DeclarationPass(std::shared_ptr<IndexedTreeNodeStream> input);

private:
    void optionDef() override;
    void declaration() override;
    void statements() override;
    std::optional<TypedDeclaration> typeDecl();
    void structDef();
    void enumDef();
    void setDef();
    template <typename Item>
    std::tuple<std::optional<std::string>, std::string, std::vector<Item>>
    namedValues(int rootType, int itemType);
};

} // namespace bytrelle
