/*
 * Holds what a script declares while it is analysed: its options, its symbols and the last failed
 * check. Checking and storing are separate steps: CheckOption only records a failure, and
 * SetOption stores whatever non-empty pair it is given. The enum and set queries look the name up
 * in the symbol table and pass the work to the definition, with a neutral result for an undeclared
 * name.
 */
#include "symbols/Analysis.h"

#include "symbols/Messages.h"

namespace bytrelle {

Analysis::Analysis() = default;

Analysis::~Analysis() = default;

void Analysis::SetOption(std::string_view name, std::string_view value) {
    // An empty value does not clear an option; the earlier value stays in force.
    if (name.empty() || value.empty())
        return;
    options_.insert_or_assign(std::string(name), std::string(value));
    // Recomputed from the stored options on each change, so the cached flag cannot drift from
    // them. Setting endian to little after big turns it off again.
    bigEndian_ = GetOption("endian") == "big";
}

const std::string& Analysis::GetOption(std::string_view name) const {
    // Gives the returned reference something that outlives the call when the option is absent.
    static const std::string none;
    const auto found = options_.find(name);
    return found == options_.end() ? none : found->second;
}

void Analysis::CheckOption(std::string_view name, std::string_view value, SourcePlace namePlace,
                           SourcePlace valuePlace) {
    // The value is looked at only once the name is accepted, so one call records at most one
    // failure. The comparison is exact: Big is rejected.
    if (name != "endian")
        Fail(MessageCode::InvalidOption, name, namePlace);
    else if (value != "little" && value != "big")
        Fail(MessageCode::InvalidEndian, value, valuePlace);
}

void Analysis::CheckArraySize(std::int32_t size, SourcePlace place) {
    if (size <= 0) Fail(MessageCode::ArraySizeTooLow, {}, place);
}

// Takes a finished message, whereas Fail formats one from the code and its argument.
void Analysis::RejectCall(MessageCode code, std::string message, SourcePlace place) {
    failure_ = {code, std::move(message), place};
}

void Analysis::Fail(MessageCode code, std::string_view argument, SourcePlace place) {
    failure_ = {code, FormatText(SymbolMessage(code), argument), place};
}

const std::string& Analysis::EnumValueName(std::string_view enumName,
                                             std::int32_t value) const {
    static const std::string none;
    const EnumDefinition* def = FindEnum(enumName);
    return def == nullptr ? none : def->ValueName(value);
}

int Analysis::EnumValueIndex(std::string_view enumName, std::int32_t value) const {
    const EnumDefinition* def = FindEnum(enumName);
    // An undeclared enum gives 0, not the -1 that stands for a value without an item.
    return def == nullptr ? 0 : def->IndexOfValue(value);
}

std::int32_t Analysis::EnumItemValue(std::string_view enumName, int index) const {
    const EnumDefinition* def = FindEnum(enumName);
    return def == nullptr ? 0 : def->ItemValue(index);
}

std::shared_ptr<const bytrelle::EnumDescriptor>
Analysis::EnumDescriptor(std::string_view enumName) const {
    const EnumDefinition* def = FindEnum(enumName);
    return def == nullptr ? nullptr : def->EnumDescriptor();
}

std::string Analysis::SetValueText(std::string_view setName, std::int32_t value) const {
    const SetDefinition* def = FindSet(setName);
    return def == nullptr ? std::string() : def->ValueText(value);
}

std::int32_t Analysis::SetValueFromNames(std::string_view setName,
                                           const std::vector<std::string>& names) const {
    const SetDefinition* def = FindSet(setName);
    return def == nullptr ? 0 : def->ValueFromNames(names);
}

std::vector<std::string> Analysis::SetValueToNames(std::string_view setName,
                                                     std::int32_t value) const {
    const SetDefinition* def = FindSet(setName);
    return def == nullptr ? std::vector<std::string>() : def->ValueNames(value);
}

std::shared_ptr<const bytrelle::SetDescriptor>
Analysis::SetDescriptor(std::string_view setName) const {
    const SetDefinition* def = FindSet(setName);
    return def == nullptr ? nullptr : def->SetDescriptor();
}

} // namespace bytrelle
