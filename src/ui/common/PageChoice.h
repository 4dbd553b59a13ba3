#pragma once
// The printer and page chosen in "Printer Setup", kept for the session: the system's default
// printer on Letter paper, portrait, with 12.7 mm margins until the user chooses. Every report
// of every window prints with it.
#include <QPageLayout>
#include <QString>

namespace bytrelle {

struct PageChoice {
    static constexpr double kMarginMm = 12.7;
    static QPageLayout DefaultLayout();

    QString PrinterName; // empty: the default printer
    QPageLayout Layout = DefaultLayout();
};

} // namespace bytrelle
