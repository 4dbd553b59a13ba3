#pragma once
// The text report of a result tree and its printing: one line per node in tree order, 4
// spaces per level, "+" or "-" for a node with or without children, then the node's tree
// line; printed under the title "Data Analysis Report" on Letter paper with 12.7 mm margins,
// the title in a header and the page number in a footer, each 6.35 mm from the paper's edge.
#include "ui/common/PageChoice.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextDocument>

class QPrinter;
class QWidget;

namespace bytrelle {

class ResultTree;

// The report's lines.
QStringList BuildReport(const ResultTree& tree);

class ReportPrinter {
public:
    static constexpr double kHeaderMm = 6.35;
    static constexpr double kFooterMm = 6.35;

    ReportPrinter();

    // Prints with the choice from now on (not owned; nullptr: the default page).
    void SetPageChoice(const PageChoice* choice) { choice_ = choice; }
    // The report text (the hidden report editor's lines).
    void SetLines(const QStringList& lines);
    const QTextDocument& Document() const { return report_; }
    QString Title() const;
    QPageLayout PageLayout() const;

    // Gives the printer the chosen printer and page (or the default page) and the title.
    void Setup(QPrinter& printer) const;
    // Prints the report on a printer that Setup prepared (or one the print dialog changed).
    void Print(QPrinter& printer) const;
    // The print dialog, then printing; false when the dialog was cancelled. The printer
    // (prepared by Setup here) is the one the dialog edits: a file name set on it beforehand
    // preselects printing to that PDF file.
    bool PrintWithDialog(QWidget* parent) const;
    bool PrintWithDialog(QWidget* parent, QPrinter& printer) const;
    // The modal preview.
    void Preview(QWidget* parent) const;

private:
    QTextDocument report_;
    const PageChoice* choice_ = nullptr;
};

} // namespace bytrelle
