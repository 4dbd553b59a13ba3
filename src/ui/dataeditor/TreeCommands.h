#pragma once
// The data editor's commands on its result tree: applying a script, the tree's context menu
// (delete the focused node, copy its value or path, export the tree), printing and previewing
// the report.
#include "result/NodeStore.h"
#include "script/Diagnostic.h"
#include "ui/common/ActionTable.h"
#include "ui/dataeditor/DataReport.h"

#include <QStringList>

#include <string>

class QFileDialog;
class QMenu;
class QWidget;

namespace bytrelle {

class DataSession;
class ResultTreeView;
class UserInterface;

class TreeCommands {
public:
    // Dialogs, progress and the context menu are shown over the frame.
    TreeCommands(DataSession& session, UserInterface& ui, QWidget& frame, ResultTreeView& tree);
    ~TreeCommands();

    // Decodes the data with the script. An evaluation error is shown here, and the nodes
    // decoded so far stay; a rejected script is left to the caller to show.
    Diagnostic ApplyScript(const std::string& script);

    // The context menu's rules, run when the focus or the tree changes.
    void UpdateActions() const { actions_.Update(); }
    QAction* deleteAction() const { return actions_.Action("deleteNode"); }
    QAction* copyValueAction() const { return actions_.Action("copyValue"); }
    QAction* copyPathAction() const { return actions_.Action("copyPath"); }
    // The focused node's deletion, after the question.
    void DeleteFocusedNode();
    // Writes the whole result tree to the file as CSV (a name ending in ".csv") or JSON, with
    // progress and Cancel for a large tree; the file appears only when it is whole. False when
    // cancelled or failed (the error went to the user).
    bool ExportTree(const QString& fileName);

    // The report's lines as printed.
    QStringList BuildReport() const;
    void PrintReport();
    void PreviewReport();
    ReportPrinter& reportPrinter() { return reportPrinter_; }

private:
    void CopyFocusedNode(bool path);
    void AskExportTree();

    DataSession& session_;
    UserInterface& ui_;
    QWidget& frame_;
    ResultTreeView& tree_;
    ActionTable actions_;
    QMenu* menu_;
    QFileDialog* exportDialog_;
    ReportPrinter reportPrinter_;
};

} // namespace bytrelle
