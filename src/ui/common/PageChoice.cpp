/*
 * Supplies the default page layout: Letter, portrait, with the same margin in millimetres on all
 * four sides.
 */
#include "ui/common/PageChoice.h"

#include <QMarginsF>
#include <QPageSize>

namespace bytrelle {

QPageLayout PageChoice::DefaultLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

} // namespace bytrelle
