#pragma once
// A set of bit flags: each item names one bit of a value stored in a built-in base type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "symbols/InspectorDescriptors.h"
#include "symbols/RandomEngine.h"

namespace bytrelle {

struct SetItem {
    std::string Name;
    std::int32_t Value = 0; // bit number counted from 1

    // 1 shifted left by ((Value - 1) and 31): 1 is bit 0, 32 is bit 31, 33 wraps to bit 0 and
    // 0 selects bit 31.
    std::int32_t ItemBit() const;
};

class SetDefinition {
public:
    SetDefinition(std::string name, std::string baseType, std::vector<SetItem> items);

    const std::string& Name() const { return name_; }
    const std::string& BaseType() const { return baseType_; }
    const std::vector<SetItem>& Items() const { return items_; }
    const std::shared_ptr<const bytrelle::EnumDescriptor>& EnumDescriptor() const { return enum_; }
    const std::shared_ptr<const bytrelle::SetDescriptor>& SetDescriptor() const { return set_; }

    // "[a,b]": the items whose whole bit is set, in declaration order; bits of no item are
    // ignored, so a value without item bits gives "[]".
    std::string ValueText(std::int32_t value) const;
    // The names that ValueText lists, in the same order.
    std::vector<std::string> ValueNames(std::int32_t value) const;
    // The value whose bits are those of the items named in the list.
    std::int32_t ValueFromNames(const std::vector<std::string>& names) const;
    // n drawn from 0 to count - 1, then n items drawn with repetition and their bits combined.
    // A set of one item therefore always gives 0.
    std::int32_t RandomValue(RandomEngine& engine) const;

private:
    bool HasItem(const SetItem& item, std::int32_t value) const;

    std::string name_;
    std::string baseType_;
    std::vector<SetItem> items_;
    std::shared_ptr<const bytrelle::EnumDescriptor> enum_;
    std::shared_ptr<const bytrelle::SetDescriptor> set_;
};

} // namespace bytrelle
