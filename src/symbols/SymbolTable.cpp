/*
 * Stores a script's declarations by name and hands out plain pointers to them. The Add methods
 * ignore an empty name; structs, enums and sets replace an earlier entry, while variables keep the
 * first one and send a notice. A lookup of a missing name gives nullptr, or -1 where a value is
 * asked for.
 */
#include "symbols/SymbolTable.h"

#include "symbols/Messages.h"

#include <iostream>

namespace bytrelle {
namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
// The return type is the raw pointer behind the map's unique_ptr; ownership stays in the map.
template <typename Map>
auto Find(const Map& map, std::string_view name) -> decltype(map.begin()->second.get()) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace

void SymbolTable::AddStruct(std::string name, std::vector<TypedDeclaration> members) {
    if (name.empty())
        return;
    // The definition takes a copy of the name because the next line moves the name into the key.
    auto def = std::make_unique<StructDefinition>(StructDefinition{name, std::move(members)});
    // Replacing destroys the old definition, so a pointer that FindStruct returned earlier for
    // this name is no longer valid.
    structs_.insert_or_assign(std::move(name), std::move(def));
}

void SymbolTable::AddEnum(std::string name, std::string baseType,
                             std::vector<EnumItem> items) {
    if (name.empty())
        return;
    auto def = std::make_unique<EnumDefinition>(name, std::move(baseType), std::move(items));
    enums_.insert_or_assign(std::move(name), std::move(def));
}

void SymbolTable::AddSet(std::string name, std::string baseType,
                            std::vector<SetItem> items) {
    if (name.empty())
        return;
    auto def = std::make_unique<SetDefinition>(name, std::move(baseType), std::move(items));
    sets_.insert_or_assign(std::move(name), std::move(def));
}

void SymbolTable::AddVariable(TypedDeclaration declaration) {
    if (declaration.Name.empty())
        return;
    // Returning before anything is stored keeps pointers from Variable valid and the variable's
    // current value untouched.
    if (variables_.contains(declaration.Name)) {
        const std::string notice = FormatText(SymbolMessage(MessageCode::VariableAlreadyDeclared), declaration.Name);
        if (notices_)
            notices_(notice);
        else
            std::cerr << notice << '\n';
        return;
    }
    auto variable = std::make_unique<ScriptVariable>(
        ScriptVariable{declaration.Name, std::move(declaration.TypeName), declaration.Count, 0});
    variables_.emplace(std::move(declaration.Name), std::move(variable));
}

const StructDefinition* SymbolTable::FindStruct(std::string_view name) const {
    return Find(structs_, name);
}

const EnumDefinition* SymbolTable::FindEnum(std::string_view name) const {
    return Find(enums_, name);
}

const SetDefinition* SymbolTable::FindSet(std::string_view name) const {
    return Find(sets_, name);
}

const ScriptVariable* SymbolTable::FindVariable(std::string_view name) const {
    return Find(variables_, name);
}

ScriptVariable* SymbolTable::Variable(std::string_view name) {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : found->second.get();
}

std::int32_t SymbolTable::GetVariableValue(std::string_view name) const {
    const ScriptVariable* variable = FindVariable(name);
    // A variable may itself hold -1; FindVariable tells that apart from a missing name.
    return variable == nullptr ? -1 : variable->Value;
}

void SymbolTable::SetVariableValue(std::string_view name, std::int32_t value) {
    if (const auto found = variables_.find(name); found != variables_.end())
        found->second->Value = value;
}

} // namespace bytrelle
