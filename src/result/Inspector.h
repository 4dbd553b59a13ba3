#pragma once
// What the result tree needs of the property inspector: a list of named items in its one
// category ("Data Editor"), each with an editor and get/set callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "symbols/InspectorDescriptors.h"

namespace bytrelle {

enum class InspectorEditor : std::uint8_t {
    Text,      // a line of text; the value is a std::string
    DropDown,  // one of Enum->Literals; the value is the chosen ordinal (int)
    CheckList, // any of Set->Elements->Literals; the value is the checked names
};

using InspectorValue = std::variant<std::string, int, std::vector<std::string>>;

struct InspectorItem {
    std::string Name;
    InspectorEditor Editor = InspectorEditor::Text;
    std::shared_ptr<const EnumDescriptor> Enum; // for InspectorEditor::DropDown
    std::shared_ptr<const SetDescriptor> Set;   // for InspectorEditor::CheckList
    // The value to show.
    std::function<InspectorValue()> GetValue;
    // The user's new value. A value that can not be written raises std::runtime_error with
    // the text to show.
    std::function<void(const InspectorValue&)> SetValue;
};

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(InspectorItem item) = 0;
    virtual void ExpandCategory() = 0;
};

} // namespace bytrelle
