#pragma once
// An inspector that only keeps its items, for the command-line tool and the tests.
#include <vector>

#include "result/Inspector.h"

namespace bytrelle {

class ListInspector : public Inspector {
public:
    std::vector<InspectorItem> Items;
    bool Expanded = false;

    void ClearItems() override {
        Items.clear();
        Expanded = false;
    }
    void AddItem(InspectorItem item) override { Items.push_back(std::move(item)); }
    void ExpandCategory() override { Expanded = true; }
};

} // namespace bytrelle
