/*
 * Builds the question about unsaved work: a single sentence for one item, otherwise a heading with
 * one item per line.
 */
#include "ui/common/UserInterface.h"

namespace bytrelle {

std::string SaveChangesQuestion(const std::vector<std::string>& items) {
    if (items.size() == 1)
        return "Save the changes to " + items.front() + "?";
    std::string text = "Save the changes to these?";
    for (const std::string& item : items)
        text += "\n" + item;
    return text;
}

} // namespace bytrelle
