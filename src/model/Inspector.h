#pragma once
// What the result tree needs of the property inspector: a list of named items in its one
// category ("Data Editor"), each with an editor and get/set callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "model/InspectorDescriptors.h"

namespace bytrelle {

enum TInspectorEditor : std::uint8_t {
    ieText,      // a line of text; the value is a std::string
    ieDropDown,  // one of Enum->Literals; the value is the chosen ordinal (int)
    ieCheckList, // any of Set->Elements->Literals; the value is the checked names
};

using TInspectorValue = std::variant<std::string, int, std::vector<std::string>>;

struct TInspectorItem {
    std::string Name;
    TInspectorEditor Editor = ieText;
    std::shared_ptr<const TEnumDescriptor> Enum; // for ieDropDown
    std::shared_ptr<const TSetDescriptor> Set;   // for ieCheckList
    // The value to show.
    std::function<TInspectorValue()> GetValue;
    // The user's new value. A value that can not be written raises std::runtime_error with
    // the text to show.
    std::function<void(const TInspectorValue&)> SetValue;
};

class IInspector {
public:
    virtual ~IInspector() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(TInspectorItem item) = 0;
    virtual void ExpandCategory() = 0;
};

} // namespace bytrelle
