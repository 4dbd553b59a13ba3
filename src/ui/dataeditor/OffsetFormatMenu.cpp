/*
 * Builds a popup with two offset formats and stores the one chosen. The check marks are not kept
 * here but worked out from the settings whenever the popup opens, so a format set elsewhere shows
 * too.
 */
#include "ui/dataeditor/OffsetFormatMenu.h"

#include "ui/common/OffsetFormatSettings.h"
#include "ui/dataeditor/Guarded.h"

#include <QAction>
#include <QMenu>

namespace bytrelle {

namespace {

constexpr const char* kHexOffsets = "-!10:0x|";
constexpr const char* kDecimalOffsets = "a:|";

} // namespace

// The chosen item's mark has flipped already when its handler runs: a checked "Hex" chosen
// again turns to decimal.
OffsetFormatMenu::OffsetFormatMenu(OffsetFormatSettings& settings, UserInterface& ui, QWidget& frame,
                                   std::function<void()> chosen)
    : settings_(settings), ui_(ui), chosen_(std::move(chosen)), actions_(&frame), menu_(new QMenu(&frame)) {
    // The stored string is compared whole, so any format other than kHexOffsets counts as decimal
    // and exactly one item is checked.
    const auto hex = [this] { return settings_.OffsetFormat() == kHexOffsets; };
    const ActionRow rows[] = {
        {.name = "hexOffsets", .caption = "Hex", .handler = [this] { Choose(hexAction()->isChecked()); },
         .checkedWhen = hex},
        {.name = "decimalOffsets", .caption = "Decimal", .handler = [this] { Choose(false); },
         .checkedWhen = [hex] { return !hex(); }},
    };
    for (const ActionRow& row : rows) menu_->addAction(actions_.Add(row));
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { actions_.Update(); });
}

// The callback comes last, when the new format is set and saved. If saving throws, the callback is
// skipped and the error box appears.
void OffsetFormatMenu::Choose(bool hex) {
    Guarded(ui_, [this, hex] {
        settings_.SetOffsetFormat(hex ? kHexOffsets : kDecimalOffsets);
        settings_.Save();
        chosen_();
    });
}

} // namespace bytrelle
