/*
 * Finds the items of an enum by value or index with plain searches over a list fixed at
 * construction, and draws random ones.
 */
#include "symbols/EnumDefinition.h"

#include <stdexcept>

namespace bytrelle {

// The descriptor is built from the members, as the parameters are already moved from; descriptor_
// must therefore stay declared after name_ and items_.
EnumDefinition::EnumDefinition(std::string name, std::string baseType, std::vector<EnumItem> items)
    : name_(std::move(name)), baseType_(std::move(baseType)), items_(std::move(items)),
      descriptor_(MakeEnumDescriptor(name_, items_)) {}

const std::string& EnumDefinition::ValueName(std::int32_t value) const {
    // Gives the returned reference something lasting to refer to when no item matches.
    static const std::string none;
    const int index = IndexOfValue(value);
    return index < 0 ? none : items_[static_cast<std::size_t>(index)].Name;
}

int EnumDefinition::IndexOfValue(std::int32_t value) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Value == value)
            return static_cast<int>(i);
    return -1;
}

std::int32_t EnumDefinition::ItemValue(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
        throw std::out_of_range("enum item index out of range");
    return items_[static_cast<std::size_t>(index)].Value;
}

std::int32_t EnumDefinition::RandomValue(RandomEngine& engine) const {
    // Without items there is no index to draw.
    if (items_.empty())
        return 0;
    const auto index = DrawBelow(engine, static_cast<std::uint32_t>(items_.size()));
    return items_[index].Value;
}

} // namespace bytrelle
