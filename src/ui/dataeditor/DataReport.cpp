/*
 * Turns a result tree into text lines and prints them page by page. ReportPrinter holds the lines
 * in a text document; Setup puts the chosen or default page on a printer, and Print then takes its
 * geometry from that printer, so what the user changes in the print dialog counts. Print lays out
 * a clone, which leaves the report itself as it was.
 */
#include "ui/dataeditor/DataReport.h"

#include "result/ResultTree.h"
#include "result/TreeReport.h"
#include "ui/dataeditor/DataEditorMessages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <sstream>

namespace bytrelle {

QStringList BuildReport(const ResultTree& tree) {
    std::ostringstream out;
    WriteTreeReport(tree, out);
    // "a\nb\n" splits into "a", "b" and an empty string, which is dropped below. An empty report
    // splits into one empty string and so ends as an empty list.
    QStringList lines = QString::fromStdString(out.str()).split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

ReportPrinter::ReportPrinter() {
    QFont font("Tahoma");
    font.setPixelSize(11);
    // Plain glyphs, no ligatures: the printed text reads back exactly as the report.
    font.setStyleStrategy(QFont::PreferNoShaping);
    report_.setDefaultFont(font);
    report_.setMetaInformation(QTextDocument::DocumentTitle, editormsg::kReportTitle);
}

void ReportPrinter::SetLines(const QStringList& lines) { report_.setPlainText(lines.join('\n')); }

QString ReportPrinter::Title() const { return editormsg::kReportTitle; }

QPageLayout ReportPrinter::PageLayout() const {
    return choice_ != nullptr && choice_->Layout.isValid() ? choice_->Layout : PageChoice::DefaultLayout();
}

void ReportPrinter::Setup(QPrinter& printer) const {
    if (choice_ != nullptr && !choice_->PrinterName.isEmpty())
        printer.setPrinterName(choice_->PrinterName);
    // Set after the printer name, so that the layout goes to the printer chosen.
    printer.setPageLayout(PageLayout());
    printer.setDocName(Title());
    printer.setCreator(Title());
}

void ReportPrinter::Print(QPrinter& printer) const {
    const QPageLayout layout = printer.pageLayout();
    const double dotsPerMm = printer.resolution() / 25.4;
    // Both rectangles are taken before setFullPage below, since in full page mode the paint
    // rectangle is the whole paper. At 1200 dots per inch a 12.7 mm margin puts body.top() at 600,
    // and the header starts at 300.
    const QRectF paper = layout.fullRectPixels(printer.resolution());
    const QRectF body = layout.paintRectPixels(printer.resolution());

    std::unique_ptr<QTextDocument> document(report_.clone());
    QFont font = report_.defaultFont();
    // 11 screen pixels (at 96 per inch) in points, so the printed text has the screen's size.
    font.setPointSizeF(11.0 * 72.0 / 96.0);
    document->setDefaultFont(font);
    // The layout has to measure text in the printer's resolution, because the page size below is
    // in its dots.
    document->documentLayout()->setPaintDevice(&printer);
    document->setPageSize(body.size());
    document->setDocumentMargin(0);
    // An empty report still prints one page with its header and footer.
    const int pages = std::max(1, document->pageCount());

    // Puts the origin at the paper's corner, so that the header and footer can be drawn in the
    // margins.
    printer.setFullPage(true);
    QPainter painter(&printer);
    painter.setFont(font);
    const double header = kHeaderMm * dotsPerMm;
    const double footer = kFooterMm * dotsPerMm;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        // Moves this page's slice of the document to the top of the body: with a body 12000 dots
        // high that starts at 600, the second page's slice begins at 12000 and lands on 600. The
        // clip keeps lines of the neighbouring pages out of the margins.
        painter.translate(body.left(), body.top() - page * body.height());
        const QRectF shown(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(shown);
        document->drawContents(&painter, shown);
        // The header and footer are placed in paper coordinates, without the shift and the clip.
        painter.restore();
        const QRectF top(body.left(), header, body.width(), body.top() - header);
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignTop, Title());
        const QRectF bottom(body.left(), body.bottom(), body.width(),
                            paper.height() - footer - body.bottom());
        painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom,
                         QString("Page %1 of %2").arg(page + 1).arg(pages));
    }
}

bool ReportPrinter::PrintWithDialog(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    return PrintWithDialog(parent, printer);
}

bool ReportPrinter::PrintWithDialog(QWidget* parent, QPrinter& printer) const {
    Setup(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(Title());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Print(printer);
    return true;
}

void ReportPrinter::Preview(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    Setup(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(Title());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { Print(*target); });
    dialog.exec();
}

} // namespace bytrelle
