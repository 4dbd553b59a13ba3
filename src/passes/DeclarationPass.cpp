/*
 * Walks the declaration part of a script's tree and records its options, variables, structs, enums
 * and sets in the analysis. typeDecl serves both top-level variables and struct members, and
 * namedValues both enums and sets, so each shape is matched in one place. A member or item that
 * fails is left out of its owner, while a declaration that fails as a whole is not registered.
 * Errors are caught close to where they arise, so that the walk can go on with what follows.
 */
#include "passes/DeclarationPass.h"

#include "symbols/Analysis.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;

DeclarationPass::DeclarationPass(std::shared_ptr<IndexedTreeNodeStream> input)
    : TreePass(std::move(input), "StructID.g") {}

// (TOPTIONDEF ID value): a constant value is stored in decimal.
void DeclarationPass::optionDef() {
    try {
        MatchNode(TOPTIONDEF);
        MatchNode(kDOWN);
        const std::string name = MatchText(ID);
        std::string value;
        if (LA(1) == ID)
            value = MatchText(ID);
        else if (LA(1) == DECIMAL_LITERAL || LA(1) == HEX_LITERAL)
            value = std::to_string(Constant());
        else
            NoViableAlt();
        MatchNode(kUP);
        // An exception above skips this call, so a broken option leaves the setting in the
        // analysis as it was.
        analysis_->SetOption(name, value);
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

void DeclarationPass::declaration() {
    try {
        switch (LA(1)) {
        case TTYPEDEF:
        case TARRTYPEDEF:
            // An empty result means typeDecl has already dealt with the error, so there is no
            // variable to add.
            if (auto variable = typeDecl()) analysis_->Symbols().AddVariable(std::move(*variable));
            break;
        case TSTRUCTDEF: structDef(); break;
        case TENUMDEF: enumDef(); break;
        case TSETDEF: setDef(); break;
        default: NoViableAlt();
        }
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// (TTYPEDEF type ID) | (TARRTYPEDEF type ID constant)
std::optional<TypedDeclaration> DeclarationPass::typeDecl() {
    try {
        const bool isArray = LA(1) == TARRTYPEDEF;
        if (!isArray && LA(1) != TTYPEDEF) NoViableAlt();
        MatchNode(isArray ? TARRTYPEDEF : TTYPEDEF);
        MatchNode(kDOWN);
        std::string type = TypeName();
        std::string name = MatchText(ID);
        const std::int32_t count = isArray ? Constant() : 1;
        MatchNode(kUP);
        if (isArray) return TypedDeclaration(std::move(name), count, std::move(type));
        // A plain declaration hands over its count as the text "1", an array the number of its
        // constant.
        return TypedDeclaration(std::move(name), "1", std::move(type));
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
        return std::nullopt;
    }
}

// (TSTRUCTDEF ID member+)
void DeclarationPass::structDef() {
    try {
        MatchNode(TSTRUCTDEF);
        MatchNode(kDOWN);
        std::string name = MatchText(ID);
        std::vector<TypedDeclaration> members;
        int count = 0;
        while (LA(1) == TTYPEDEF || LA(1) == TARRTYPEDEF) {
            if (auto member = typeDecl()) members.push_back(std::move(*member));
            // Failed members count too: if the first of two fails, count is 2 and members holds
            // one, and the struct is registered with that one. Testing members.empty() below would
            // instead add an early-exit error when every member had failed.
            ++count;
        }
        if (count == 0) EarlyExit();
        MatchNode(kUP);
        analysis_->Symbols().AddStruct(std::move(name), std::move(members));
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// (TENUMDEF RESERVE_TYPE ID (TENUMITEMDEF ID constant)+)
void DeclarationPass::enumDef() {
    const auto [name, base, items] = namedValues<EnumItem>(TENUMDEF, TENUMITEMDEF);
    if (name) analysis_->Symbols().AddEnum(*name, base, items);
}

// (TSETDEF RESERVE_TYPE ID (TSETITEMDEF ID constant)+)
void DeclarationPass::setDef() {
    const auto [name, base, items] = namedValues<SetItem>(TSETDEF, TSETITEMDEF);
    if (name) analysis_->Symbols().AddSet(*name, base, items);
}

// (root RESERVE_TYPE ID (itemType ID constant)+): the name (nothing after an error), the base
// type and the items whose own walk succeeded.
template <typename Item>
std::tuple<std::optional<std::string>, std::string, std::vector<Item>>
DeclarationPass::namedValues(int rootType, int itemType) {
    std::string base;
    std::vector<Item> items;
    try {
        MatchNode(rootType);
        MatchNode(kDOWN);
        base = MatchText(RESERVE_TYPE);
        std::string name = MatchText(ID);
        int count = 0;
        for (; LA(1) == itemType; ++count) {
            // The inner handler confines an error to one item: the items gathered so far are kept,
            // and the failed one still counts towards the at least one the grammar asks for.
            try {
                MatchNode(itemType);
                MatchNode(kDOWN);
                std::string item = MatchText(ID);
                const std::int32_t value = Constant();
                MatchNode(kUP);
                items.push_back(Item{std::move(item), value});
            } catch (const RecognitionException& e) {
                RecoverFrom(e);
            }
        }
        if (count == 0) EarlyExit();
        MatchNode(kUP);
        return {std::move(name), std::move(base), std::move(items)};
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
        // The missing name tells enumDef and setDef to register nothing.
        return {std::nullopt, {}, {}};
    }
}

// DOWN, every statement subtree skipped whole, UP; nothing for a holder without children.
void DeclarationPass::statements() {
    if (LA(1) != kDOWN) return;
    MatchNode(kDOWN);
    while (LA(1) >= TPROGRAM && LA(1) <= BITNOT) MatchAny(*input_);
    // The loop stops at the first type outside TPROGRAM to BITNOT, which has to be the list's UP.
    // A mismatch is not caught here but passes to the caller.
    MatchNode(kUP);
}

} // namespace bytrelle
