#pragma once
// The hex view's offset gutter popup: hex or decimal offsets, the present one checked. A choice
// is saved in the settings at once and told through the chosen callback, so that every frame of
// every window shows it.
#include "ui/common/ActionTable.h"

#include <functional>

class QMenu;

namespace bytrelle {

class OffsetFormatSettings;
class UserInterface;

class OffsetFormatMenu {
public:
    OffsetFormatMenu(OffsetFormatSettings& settings, UserInterface& ui, QWidget& frame,
                     std::function<void()> chosen);

    QMenu* menu() const { return menu_; }
    QAction* hexAction() const { return actions_.Action("hexOffsets"); }
    QAction* decimalAction() const { return actions_.Action("decimalOffsets"); }

private:
    void Choose(bool hex);

    OffsetFormatSettings& settings_;
    UserInterface& ui_;
    std::function<void()> chosen_;
    ActionTable actions_;
    QMenu* menu_;
};

} // namespace bytrelle
