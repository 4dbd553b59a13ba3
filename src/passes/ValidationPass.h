#pragma once
// The validation pass: walks the whole tree and records in the analysis every option that is
// not accepted, every constant array size below 1 and every call that fits no built-in
// function, each at the token that failed the check. The last failed check is what the run
// reports; the walk never stops at one.
#include "passes/TreePass.h"

namespace bytrelle {

class ValidationPass : public TreePass {
public:
    explicit ValidationPass(std::shared_ptr<IndexedTreeNodeStream> input);

private:
    void optionDef() override;
    void declaration() override;
    void statements() override;
    void typeDecl();
    void itemList(int itemType);
    void stmtList();
    void stmt();
    void expr();
    void call();
};

} // namespace bytrelle
