/*
 * Converts between a set's integer value, its item names and its text form. Each conversion goes
 * through ItemBit, which maps an item to one of 32 bits. Names and text come out in the order of
 * items_, and bits that no item claims are left out.
 */
#include "model/DsSetDef.h"

#include <algorithm>

#include "model/DsEnumDef.h"

namespace bytrelle {

// Item values count bits from 1 and wrap at 32: value 1 gives 1, 3 gives 4, 33 gives 1 again and 0
// gives the sign bit.
std::int32_t TDsSetItem::ItemBit() const {
    const std::uint32_t bit = (static_cast<std::uint32_t>(Value) - 1u) & 31u;
    return static_cast<std::int32_t>(1u << bit);
}

// The descriptors are built from the members because the parameters have been moved from by then.
// So name_ and items_ must be declared before enum_, and enum_ before set_.
TDsSetDef::TDsSetDef(std::string name, std::string baseType, std::vector<TDsSetItem> items)
    : name_(std::move(name)), baseType_(std::move(baseType)), items_(std::move(items)),
      enum_(MakeEnumDescriptor(name_, items_)),
      set_(std::make_shared<const TSetDescriptor>(TSetDescriptor{name_.substr(0, 255), enum_})) {}

bool TDsSetDef::HasItem(const TDsSetItem& item, std::int32_t value) const {
    const auto bit = static_cast<std::uint32_t>(item.ItemBit());
    return (static_cast<std::uint32_t>(value) & bit) == bit;
}

std::string TDsSetDef::ValueText(std::int32_t value) const {
    std::string text = "[";
    bool first = true;
    for (const TDsSetItem& item : items_) {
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

std::vector<std::string> TDsSetDef::ValueNames(std::int32_t value) const {
    std::vector<std::string> names;
    for (const TDsSetItem& item : items_)
        if (HasItem(item, value))
            names.push_back(item.Name);
    return names;
}

// Bits are combined with OR: two checked items that share a bit (values 1 and 33) give that
// bit once, not a carry into the next one.
std::int32_t TDsSetDef::ValueFromNames(const std::vector<std::string>& names) const {
    std::uint32_t value = 0;
    // Walks the items, not the names, so unknown or repeated names change nothing.
    for (const TDsSetItem& item : items_)
        if (std::find(names.begin(), names.end(), item.Name) != names.end())
            value |= static_cast<std::uint32_t>(item.ItemBit());
    return static_cast<std::int32_t>(value);
}

std::int32_t TDsSetDef::RandomValue(TRandomEngine& engine) const {
    if (items_.empty())
        return 0;
    const auto count = static_cast<std::uint32_t>(items_.size());
    std::uint32_t value = 0;
    // Repeated picks set the same bit, so fewer bits than picks may come out.
    for (std::uint32_t n = DrawBelow(engine, count); n > 0; --n)
        value |= static_cast<std::uint32_t>(items_[DrawBelow(engine, count)].ItemBit());
    return static_cast<std::int32_t>(value);
}

} // namespace bytrelle
