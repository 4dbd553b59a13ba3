#pragma once
// What one script declares: structs, enums, sets and script variables, in four separate name
// spaces with exact (case-sensitive) names. The table owns every definition.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/EnumDefinition.h"
#include "symbols/SetDefinition.h"
#include "symbols/StructDefinition.h"
#include "symbols/TypedDeclaration.h"

namespace bytrelle {

// Receives a line of notice about the script (a variable declared twice).
using NoticeWriter = std::function<void(const std::string& line)>;

class SymbolTable {
public:
    // A redeclared struct, enum or set replaces (and destroys) the earlier definition. An empty
    // name is never stored.
    void AddStruct(std::string name, std::vector<TypedDeclaration> members);
    void AddEnum(std::string name, std::string baseType, std::vector<EnumItem> items);
    void AddSet(std::string name, std::string baseType, std::vector<SetItem> items);
    // A second declaration of a name is dropped: the first stays, and the notice writer gets
    // the line "Variable %s already declared!".
    void AddVariable(TypedDeclaration declaration);
    // Where notices go; standard error unless set.
    void SetNoticeWriter(NoticeWriter writer) { notices_ = std::move(writer); }

    const StructDefinition* FindStruct(std::string_view name) const;
    const EnumDefinition* FindEnum(std::string_view name) const;
    const SetDefinition* FindSet(std::string_view name) const;
    const ScriptVariable* FindVariable(std::string_view name) const;
    // The variable itself, for callers that read and write it many times; nullptr when no
    // variable has the name. It lives as long as the table.
    ScriptVariable* Variable(std::string_view name);

    // -1 when no variable has the name.
    std::int32_t GetVariableValue(std::string_view name) const;
    // Does nothing when no variable has the name.
    void SetVariableValue(std::string_view name, std::int32_t value);

private:
    template <typename T>
    using NameMap = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    NoticeWriter notices_;
    NameMap<StructDefinition> structs_;
    NameMap<ScriptVariable> variables_;
    NameMap<EnumDefinition> enums_;
    NameMap<SetDefinition> sets_;
};

} // namespace bytrelle
