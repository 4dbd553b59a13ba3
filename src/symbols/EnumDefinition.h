#pragma once
// An enum: named 32-bit values stored in a built-in base type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "symbols/InspectorDescriptors.h"
#include "symbols/RandomEngine.h"

namespace bytrelle {

struct EnumItem {
    std::string Name;
    std::int32_t Value = 0;
};

class EnumDefinition {
public:
    EnumDefinition(std::string name, std::string baseType, std::vector<EnumItem> items);

    const std::string& Name() const { return name_; }
    const std::string& BaseType() const { return baseType_; }
    const std::vector<EnumItem>& Items() const { return items_; }
    const std::shared_ptr<const bytrelle::EnumDescriptor>& EnumDescriptor() const {
        return descriptor_;
    }

    // Name of the first item (declaration order) with this value; empty when none has it.
    const std::string& ValueName(std::int32_t value) const;
    // Index of the first item with this value; -1 when none has it.
    int IndexOfValue(std::int32_t value) const;
    // Value of the item at the index; raises std::out_of_range for an index outside the list.
    std::int32_t ItemValue(int index) const;
    // Value of an item chosen uniformly; 0 for an enum without items.
    std::int32_t RandomValue(RandomEngine& engine) const;

private:
    std::string name_;
    std::string baseType_;
    std::vector<EnumItem> items_;
    std::shared_ptr<const bytrelle::EnumDescriptor> descriptor_;
};

// The descriptor of a list of item names: the name is cut to 255 characters.
template <typename Item>
std::shared_ptr<const bytrelle::EnumDescriptor> MakeEnumDescriptor(const std::string& name,
                                                          const std::vector<Item>& items) {
    auto descriptor = std::make_shared<bytrelle::EnumDescriptor>();
    descriptor->Name = name.substr(0, 255);
    descriptor->Literals.reserve(items.size());
    for (const Item& item : items)
        descriptor->Literals.push_back(item.Name);
    return descriptor;
}

} // namespace bytrelle
