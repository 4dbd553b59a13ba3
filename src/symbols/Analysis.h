#pragma once
// The state of one analysis: the script's options and declarations and the one failed check it
// records. The input a run reads belongs to the run (DecodingRun), the fields it decodes to the
// result tree.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/MessageCode.h"
#include "symbols/SourcePlace.h"
#include "symbols/SymbolTable.h"
#include "symbols/InspectorDescriptors.h"

namespace bytrelle {

// A check that failed: the last one wins. Code None while every check passed.
struct CheckFailure {
    MessageCode Code = MessageCode::None;
    std::string Message;
    SourcePlace Place; // the token that failed the check
};

class Analysis {
public:
    Analysis();
    ~Analysis();
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    // --- Options ---------------------------------------------------------------------------
    // Stores or replaces the pair; a pair with an empty name or value is not stored.
    void SetOption(std::string_view name, std::string_view value);
    // The stored value, or empty text.
    const std::string& GetOption(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Options() const { return options_; }
    // GetOption("endian") is exactly "big"; anything else, or no option, means little-endian.
    bool IsBigEndian() const { return bigEndian_; }

    // --- Checks ------------------------------------------------------------------------------
    // Each failing check overwrites the recorded failure: the last one wins.
    // An option other than "endian" fails at its name, an endian value other than "little"
    // or "big" at the value.
    void CheckOption(std::string_view name, std::string_view value, SourcePlace namePlace = {},
                     SourcePlace valuePlace = {});
    // A constant array size below 1 fails at the size.
    void CheckArraySize(std::int32_t size, SourcePlace place = {});
    // A call that names no built-in function or passes it a wrong number of arguments, at the
    // function's name.
    void RejectCall(MessageCode code, std::string message, SourcePlace place);
    // The failed check the run reports; Code None while every check passed.
    const CheckFailure& Failure() const { return failure_; }

    SymbolTable& Symbols() { return symbols_; }
    const SymbolTable& Symbols() const { return symbols_; }

    // --- Enums and sets for the result tree and the generator --------------------------------
    // Undeclared names give empty text, 0, or no descriptor.
    const EnumDefinition* FindEnum(std::string_view name) const { return symbols_.FindEnum(name); }
    const SetDefinition* FindSet(std::string_view name) const { return symbols_.FindSet(name); }

    const std::string& EnumValueName(std::string_view enumName, std::int32_t value) const;
    int EnumValueIndex(std::string_view enumName, std::int32_t value) const; // -1: no item
    std::int32_t EnumItemValue(std::string_view enumName, int index) const;
    std::shared_ptr<const bytrelle::EnumDescriptor> EnumDescriptor(std::string_view enumName) const;

    std::string SetValueText(std::string_view setName, std::int32_t value) const;
    std::int32_t SetValueFromNames(std::string_view setName,
                                   const std::vector<std::string>& names) const;
    std::vector<std::string> SetValueToNames(std::string_view setName, std::int32_t value) const;
    std::shared_ptr<const bytrelle::SetDescriptor> SetDescriptor(std::string_view setName) const;

    // The data reader (ReadData) and the pipeline (Check, Apply, Generate) are added by the
    // passes on top of this state.

private:
    // Records the check's message, its format filled with the argument.
    void Fail(MessageCode code, std::string_view argument, SourcePlace place);

    std::map<std::string, std::string, std::less<>> options_;
    bool bigEndian_ = false;
    CheckFailure failure_;
    SymbolTable symbols_;
};

} // namespace bytrelle
