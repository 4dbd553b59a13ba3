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

#include "model/DsEnumDef.h"
#include "model/DsSetDef.h"
#include "model/DsStructDef.h"
#include "model/DsTypeDef.h"

namespace bytrelle {

// Receives a line of notice about the script (a variable declared twice).
using NoticeWriter = std::function<void(const std::string& line)>;

class TDsSymbolTable {
public:
    // A redeclared struct, enum or set replaces (and destroys) the earlier definition. An empty
    // name is never stored.
    void AddStruct(std::string name, std::vector<TDsTypeDef> members);
    void AddEnum(std::string name, std::string baseType, std::vector<TDsEnumItem> items);
    void AddSet(std::string name, std::string baseType, std::vector<TDsSetItem> items);
    // A second declaration of a name is dropped: the first stays, and the notice writer gets
    // the line "Variable %s already declared!".
    void AddVariable(TDsTypeDef declaration);
    // Where notices go; standard error unless set.
    void SetNoticeWriter(NoticeWriter writer) { notices_ = std::move(writer); }

    const TDsStructDef* FindStruct(std::string_view name) const;
    const TDsEnumDef* FindEnum(std::string_view name) const;
    const TDsSetDef* FindSet(std::string_view name) const;
    const TDsVariable* FindVariable(std::string_view name) const;
    // The variable itself, for callers that read and write it many times; nullptr when no
    // variable has the name. It lives as long as the table.
    TDsVariable* Variable(std::string_view name);

    // -1 when no variable has the name.
    std::int32_t GetVariableValue(std::string_view name) const;
    // Does nothing when no variable has the name.
    void SetVariableValue(std::string_view name, std::int32_t value);

private:
    template <typename T>
    using TMap = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    NoticeWriter notices_;
    TMap<TDsStructDef> structs_;
    TMap<TDsVariable> variables_;
    TMap<TDsEnumDef> enums_;
    TMap<TDsSetDef> sets_;
};

} // namespace bytrelle
