#pragma once
// What the property inspector needs to offer the item names of an enum as a drop-down and the
// item names of a set as a check list. Plain data, shared so that an inspector item can keep it
// alive after the definition it came from is gone.
#include <memory>
#include <string>
#include <vector>

namespace bytrelle {

// An enumeration: literal i is the name of item i in declaration order.
struct EnumDescriptor {
    std::string Name;                  // the enum's or set's name, at most 255 characters
    std::vector<std::string> Literals; // item names in declaration order
};

// A set type over an enumeration of its item names.
struct SetDescriptor {
    std::string Name;
    std::shared_ptr<const EnumDescriptor> Elements;
};

} // namespace bytrelle
