/*
 * Stores definitions in one map per kind and hands out raw pointers to objects the maps own.
 * Adding a struct, enum or set under a used name destroys the old object, so pointers to it
 * dangle; variables are not replaced, so pointers to them hold for the table's life.
 */
#include "model/DsSymbolTable.h"

#include "model/Messages.h"

#include <iostream>

namespace bytrelle {
namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// return type is the raw pointer behind the map's unique_ptr.
template <typename Map>
auto Find(const Map& map, std::string_view name) -> decltype(map.begin()->second.get()) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace

void TDsSymbolTable::AddStruct(std::string name, std::vector<TDsTypeDef> members) {
    if (name.empty())
        return;
    // The definition gets a copy of the name, because the original is moved into the key below.
    auto def = std::make_unique<TDsStructDef>(TDsStructDef{name, std::move(members)});
    structs_.insert_or_assign(std::move(name), std::move(def));
}

void TDsSymbolTable::AddEnum(std::string name, std::string baseType,
                             std::vector<TDsEnumItem> items) {
    if (name.empty())
        return;
    auto def = std::make_unique<TDsEnumDef>(name, std::move(baseType), std::move(items));
    enums_.insert_or_assign(std::move(name), std::move(def));
}

void TDsSymbolTable::AddSet(std::string name, std::string baseType,
                            std::vector<TDsSetItem> items) {
    if (name.empty())
        return;
    auto def = std::make_unique<TDsSetDef>(name, std::move(baseType), std::move(items));
    sets_.insert_or_assign(std::move(name), std::move(def));
}

void TDsSymbolTable::AddVariable(TDsTypeDef declaration) {
    if (declaration.Name.empty())
        return;
    // Tested before anything is moved out of the declaration, so a duplicate leaves the first
    // variable and its current value untouched.
    if (variables_.contains(declaration.Name)) {
        const std::string notice = FormatText(messages::kVariableAlreadyDeclared, declaration.Name);
        if (notices_)
            notices_(notice);
        else
            std::cerr << notice << '\n';
        return;
    }
    // The value starts at 0. The name is copied here and moved only in the next statement, where
    // it becomes the key.
    auto variable = std::make_unique<TDsVariable>(
        TDsVariable{declaration.Name, std::move(declaration.TypeName), declaration.Count, 0});
    variables_.emplace(std::move(declaration.Name), std::move(variable));
}

const TDsStructDef* TDsSymbolTable::FindStruct(std::string_view name) const {
    return Find(structs_, name);
}

const TDsEnumDef* TDsSymbolTable::FindEnum(std::string_view name) const {
    return Find(enums_, name);
}

const TDsSetDef* TDsSymbolTable::FindSet(std::string_view name) const {
    return Find(sets_, name);
}

const TDsVariable* TDsSymbolTable::FindVariable(std::string_view name) const {
    return Find(variables_, name);
}

TDsVariable* TDsSymbolTable::Variable(std::string_view name) {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : found->second.get();
}

// A variable may itself hold -1; FindVariable tells the two cases apart.
std::int32_t TDsSymbolTable::GetVariableValue(std::string_view name) const {
    const TDsVariable* variable = FindVariable(name);
    return variable == nullptr ? -1 : variable->Value;
}

void TDsSymbolTable::SetVariableValue(std::string_view name, std::int32_t value) {
    if (const auto found = variables_.find(name); found != variables_.end())
        found->second->Value = value;
}

} // namespace bytrelle
