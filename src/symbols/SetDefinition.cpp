/*
 * Converts between a set's stored 32-bit value and the names of its items. Both directions rest on
 * ItemBit: reading tests an item's bit through HasItem, and writing combines bits with OR.
 * ValueFromNames walks the items, not the list, so the order of the names and repeats among them
 * do not matter.
 */
#include "symbols/SetDefinition.h"

#include <algorithm>

#include "symbols/EnumDefinition.h"

namespace bytrelle {

std::int32_t SetItem::ItemBit() const {
    // Unsigned arithmetic lets a Value of 0 wrap to 0xFFFFFFFF, and the mask keeps the shift
    // within 0 to 31.
    const std::uint32_t bit = (static_cast<std::uint32_t>(Value) - 1u) & 31u;
    return static_cast<std::int32_t>(1u << bit);
}

// Fields are initialized in the order the class declares them: enum_ reads name_ and items_, and
// set_ reads enum_, so that order must stay.
SetDefinition::SetDefinition(std::string name, std::string baseType, std::vector<SetItem> items)
    : name_(std::move(name)), baseType_(std::move(baseType)), items_(std::move(items)),
      enum_(MakeEnumDescriptor(name_, items_)),
      set_(std::make_shared<const bytrelle::SetDescriptor>(
          bytrelle::SetDescriptor{name_.substr(0, 255), enum_})) {}

bool SetDefinition::HasItem(const SetItem& item, std::int32_t value) const {
    const auto bit = static_cast<std::uint32_t>(item.ItemBit());
    return (static_cast<std::uint32_t>(value) & bit) == bit;
}

std::string SetDefinition::ValueText(std::int32_t value) const {
    std::string text = "[";
    bool first = true;
    for (const SetItem& item : items_) {
        if (!HasItem(item, value))
            continue;
        if (!first)
            text += ',';
        text += item.Name;
        first = false;
    }
    text += ']';
    return text;
}

std::vector<std::string> SetDefinition::ValueNames(std::int32_t value) const {
    std::vector<std::string> names;
    for (const SetItem& item : items_)
        if (HasItem(item, value))
            names.push_back(item.Name);
    return names;
}

// Bits are combined with OR: two checked items that share a bit (values 1 and 33) give that
// bit once, not a carry into the next one.
std::int32_t SetDefinition::ValueFromNames(const std::vector<std::string>& names) const {
    std::uint32_t value = 0;
    for (const SetItem& item : items_)
        if (std::find(names.begin(), names.end(), item.Name) != names.end())
            value |= static_cast<std::uint32_t>(item.ItemBit());
    return static_cast<std::int32_t>(value);
}

std::int32_t SetDefinition::RandomValue(RandomEngine& engine) const {
    if (items_.empty())
        return 0;
    const auto count = static_cast<std::uint32_t>(items_.size());
    std::uint32_t value = 0;
    // Repeats can leave fewer bits than n: with three items and n = 2, drawing the first item
    // twice sets one bit.
    for (std::uint32_t n = DrawBelow(engine, count); n > 0; --n)
        value |= static_cast<std::uint32_t>(items_[DrawBelow(engine, count)].ItemBit());
    return static_cast<std::int32_t>(value);
}

} // namespace bytrelle
