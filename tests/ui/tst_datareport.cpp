// The printed report: page setup and title, and a report printed to a PDF file whose text
// reads back as the report's lines.
#include "DataEditorTestSupport.h"

#include "ui/dataeditor/DataReport.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace bytrelle;
using namespace frametest;

namespace {

// Returns the text of a PDF, or an empty string if the reader fails or takes longer than 30
// seconds, so a caller's contains check then fails. The final "-" sends the text to standard
// output, and "-layout" keeps words of one line together.
QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Confirms the next modal dialog of type Dialog as soon as it shows.
template <typename Dialog> void ConfirmNext(bool* seen) {
    // A modal dialog blocks its caller in an event loop of its own, so the confirmation is
    // scheduled before the dialog opens and fires inside that loop. The flag is written through
    // the pointer at that time and must still exist then.
    QTimer::singleShot(50, [seen] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            *seen = true;
            dialog->accept();
        } else {
            // The timer fires once, so it is set again as long as no modal dialog of the wanted
            // type is active.
            ConfirmNext<Dialog>(seen);
        }
    });
}

} // namespace

// The tests work on ReportPrinter in three ways: they read back the page layout it gives a
// printer, print to a PDF and search its extracted text, or confirm its modal dialogs through
// ConfirmNext. Tests that need the text are skipped where pdftotext is not installed.
class DataReportTest : public QObject {
    Q_OBJECT

private slots:
    void pageSetup() {
        ReportPrinter report;
        QPrinter printer(QPrinter::HighResolution);
        report.Setup(printer);
        const QPageLayout layout = printer.pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::Letter);
        // 12.7 mm is half an inch. The comparison allows 0.01 mm because margins may be converted
        // between units and rounded.
        const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
        for (const double margin : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            QVERIFY(qAbs(margin - 12.7) < 0.01);
        QCOMPARE(printer.docName(), QString("Data Analysis Report"));
        QCOMPARE(report.Document().defaultFont().pixelSize(), 11);
    }

    void printsToPdf() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils, installed by scripts/bootstrap) is missing");
        auto frame = DecodedFrame("\x01\x02\x03\x04", "uchar $first; uchar $second; ushort $pair;");
        QVERIFY(frame);
        const QStringList lines = frame->TreeActions().BuildReport();
        // The ushort covers the bytes 03 04 and reads 0x0403, which is 1027. Checking the lines
        // first separates a wrong report from a printing error.
        QCOMPARE(lines, (QStringList{"+Noname", "    -uchar $first:1", "    -uchar $second:2",
                                     "    -ushort $pair:1027"}));

        QTemporaryDir folder;
        const QString pdf = folder.filePath("report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        frame->TreeActions().reportPrinter().Setup(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Setup prepares the page and SetLines the content; both have to come before Print, which
        // writes the file named above.
        frame->TreeActions().reportPrinter().SetLines(lines);
        frame->TreeActions().reportPrinter().Print(printer);

        QProcess reader;
        reader.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(text.contains("Data Analysis Report"), qPrintable(text));
        QVERIFY2(text.contains("Page 1 of 1"), qPrintable(text));
        // The lines are compared without their indentation, since blanks in extracted text follow
        // the position on the page and not the characters printed.
        for (const QString& line : lines)
            QVERIFY2(text.contains(line.trimmed()), qPrintable(line + " not in:\n" + text));
    }

    // The page chosen in "Printer Setup" is the one printed on; without a choice, Letter with
    // 12.7 mm margins.
    void printsOnTheChosenPage() {
        // The same printer is set up twice, so the second Setup must replace size, orientation and
        // margins left by the first one.
        ReportPrinter report;
        QPrinter printer(QPrinter::HighResolution);
        report.Setup(printer);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        PageChoice choice{QString(), QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                 QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter)};
        // Handing over the choice does not touch the printer; the page changes with the next
        // Setup.
        report.SetPageChoice(&choice);
        report.Setup(printer);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Millimeter).left(), 20.0);
    }

    void printsToPdfFromThePrintDialog() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils, installed by scripts/bootstrap) is missing");
        ReportPrinter report;
        report.SetLines({"+Noname", "    -uchar $only:7"});
        QTemporaryDir folder;
        const QString pdf = folder.filePath("dialog.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(pdf); // what choosing "Print to File (PDF)" does
        bool seen = false;
        // This has to stand before PrintWithDialog, which does not return until the dialog is
        // closed.
        ConfirmNext<QPrintDialog>(&seen);
        QVERIFY(report.PrintWithDialog(nullptr, printer));
        // Guards against a report that is printed without asking: the flag is set only if a print
        // dialog was really active.
        QVERIFY(seen);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("uchar $only:7"), qPrintable(text));
        QVERIFY(text.contains("Data Analysis Report"));
    }

    // ConfirmNext looks only at the active modal widget, so the flag proves that the preview is
    // modal, and the return from Preview shows that accepting closes it.
    void previewIsModal() {
        ReportPrinter report;
        report.SetLines({"+Noname"});
        bool seen = false;
        ConfirmNext<QPrintPreviewDialog>(&seen);
        report.Preview(nullptr);
        QVERIFY(seen);
    }

    void longReportsBreakIntoPages() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils, installed by scripts/bootstrap) is missing");
        ReportPrinter report;
        QStringList lines;
        // 300 lines are more than one Letter page holds at the report's font size, which forces
        // page breaks.
        for (int i = 0; i < 300; ++i)
            lines << QString("    -uchar $line%1:0").arg(i);
        report.SetLines(lines);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("long.pdf");
        QPrinter printer(QPrinter::HighResolution);
        report.Setup(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        report.Print(printer);
        QProcess reader;
        reader.start(pdftotext, {pdf, "-"});
        QVERIFY(reader.waitForFinished(30000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY(text.contains("$line0:0"));
        // Finding the first and the last line, numbered 0 and 299, shows that the report runs on
        // to its end across the pages.
        QVERIFY(text.contains("$line299:0"));
        // The footer must count further pages, so the text of a one-page report may not appear.
        QVERIFY(!text.contains("Page 1 of 1"));
    }
};

// Printers and dialogs need a running QApplication, which this macro creates before the slots are
// called.
QTEST_MAIN(DataReportTest)
#include "tst_datareport.moc"
