/*
 * Offers the sizes of one font and reads the chosen one back as an integer. SetFontName replaces
 * the list and moves the choice to its first entry, so a size to be kept must be set afterwards.
 */
#include "ui/dialogs/FontSizeCombo.h"

#include "ui/common/Configuration.h"

#include <QFontDatabase>

#include <algorithm>

namespace bytrelle {

FontSizeCombo::FontSizeCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setCurrentText(QStringLiteral("0"));
}

void FontSizeCombo::SetFontName(const QString& name) {
    fontName_ = name;
    QList<int> sizes;
    if (!QFontDatabase::families().contains(name)) {
        // a font the system does not know offers no sizes
    } else if (QFontDatabase::isSmoothlyScalable(name)) {
        sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    } else {
        // The system's list is stripped of repeated sizes, then sorted so that the first entry is
        // the smallest.
        for (const int size : QFontDatabase::pointSizes(name))
            if (!sizes.contains(size)) sizes << size;
        std::sort(sizes.begin(), sizes.end());
    }
    // With no sizes to offer, the earlier list and text stay.
    if (sizes.isEmpty()) return;
    clear();
    for (const int size : sizes) addItem(QString::number(size));
    setCurrentIndex(0);
}

int FontSizeCombo::FontSize() const {
    int size = 0;
    return TryParseSettingInteger(currentText(), size) ? size : 0;
}

void FontSizeCombo::SetFontSize(int size) { setCurrentText(QString::number(size)); }

} // namespace bytrelle
