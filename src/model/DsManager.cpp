/*
 * Holds the options and the latest error, and answers questions about declared enums and sets.
 * CheckOption and CheckArraySize only record an error and return, so callers must look at the
 * error state afterwards; SetOption stores without checking. The enum and set queries find a
 * definition by name and hand the work to it, with an empty, zero or null result for an unknown
 * name.
 */
#include "model/DsManager.h"

#include "model/Messages.h"

namespace bytrelle {

TDsManager::TDsManager(TTreeMgr* treeMgr) : treeMgr_(treeMgr) {}

TDsManager::~TDsManager() = default;

// An empty name or value leaves the earlier option in place. bigEndian_ caches the comparison, so
// code that changes options_ elsewhere must refresh it too; an endian value other than "big" gives
// false.
void TDsManager::SetOption(std::string_view name, std::string_view value) {
    if (name.empty() || value.empty())
        return;
    options_.insert_or_assign(std::string(name), std::string(value));
    bigEndian_ = GetOption("endian") == "big";
}

// The static empty string lets an unknown name return a reference that stays valid.
const std::string& TDsManager::GetOption(std::string_view name) const {
    static const std::string none;
    const auto found = options_.find(name);
    return found == options_.end() ? none : found->second;
}

// The name is judged first, so the value of an unknown option is not looked at.
void TDsManager::CheckOption(std::string_view name, std::string_view value) {
    if (name != "endian")
        RecordError(decBadOption, FormatText(messages::kInvalidOption, name));
    else if (value != "little" && value != "big")
        RecordError(decBadEndian, FormatText(messages::kInvalidEndian, value));
}

void TDsManager::CheckArraySize(std::int32_t size) {
    if (size <= 0)
        RecordError(decArraySize, std::string(messages::kArraySizeTooLow));
}

// Overwrites the last error but leaves its line and column alone; SetErrorPosition supplies those.
void TDsManager::RecordError(TDsErrorCode code, std::string message) {
    errorCode_ = code;
    errorMessage_ = std::move(message);
}

// Keeps the error code as it was, unlike RecordError.
void TDsManager::SetError(std::int32_t line, std::int32_t column, std::string message) {
    errorLine_ = line;
    errorColumn_ = column;
    errorMessage_ = std::move(message);
}

void TDsManager::SetErrorPosition(std::int32_t line, std::int32_t column) {
    errorLine_ = line;
    errorColumn_ = column;
}

const std::string& TDsManager::EnumValueName(std::string_view enumName,
                                             std::int32_t value) const {
    static const std::string none;
    const TDsEnumDef* def = FindEnum(enumName);
    return def == nullptr ? none : def->ValueName(value);
}

int TDsManager::EnumValueIndex(std::string_view enumName, std::int32_t value) const {
    const TDsEnumDef* def = FindEnum(enumName);
    return def == nullptr ? 0 : def->IndexOfValue(value);
}

std::int32_t TDsManager::EnumItemValue(std::string_view enumName, int index) const {
    const TDsEnumDef* def = FindEnum(enumName);
    return def == nullptr ? 0 : def->ItemValue(index);
}

std::shared_ptr<const TEnumDescriptor> TDsManager::EnumDescriptor(std::string_view enumName) const {
    const TDsEnumDef* def = FindEnum(enumName);
    return def == nullptr ? nullptr : def->EnumDescriptor();
}

// An unknown set gives an empty string, while a known set with no matching bits gives "[]".
std::string TDsManager::SetValueText(std::string_view setName, std::int32_t value) const {
    const TDsSetDef* def = FindSet(setName);
    return def == nullptr ? std::string() : def->ValueText(value);
}

std::int32_t TDsManager::SetValueFromNames(std::string_view setName,
                                           const std::vector<std::string>& names) const {
    const TDsSetDef* def = FindSet(setName);
    return def == nullptr ? 0 : def->ValueFromNames(names);
}

std::vector<std::string> TDsManager::SetValueToNames(std::string_view setName,
                                                     std::int32_t value) const {
    const TDsSetDef* def = FindSet(setName);
    return def == nullptr ? std::vector<std::string>() : def->ValueNames(value);
}

// Shared ownership lets a caller keep the descriptor even after its definition is destroyed.
std::shared_ptr<const TSetDescriptor> TDsManager::SetDescriptor(std::string_view setName) const {
    const TDsSetDef* def = FindSet(setName);
    return def == nullptr ? nullptr : def->SetDescriptor();
}

} // namespace bytrelle
