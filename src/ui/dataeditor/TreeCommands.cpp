/*
 * Carries out the commands on the focused node and on the whole tree. The constructor builds a
 * table of actions, each with a handler and a rule for when it is enabled, and places them in the
 * context menu. Deletion and copying start from the view's focused node, while export and report
 * read the whole session tree. Applying a script and exporting both run with a TaskProgress that
 * can stop them.
 */
#include "ui/dataeditor/TreeCommands.h"

#include "hex/FileSaver.h"
#include "result/ResultTree.h"
#include "result/TreeExport.h"
#include "session/DataSession.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/Guarded.h"
#include "ui/dataeditor/ResultTreeView.h"
#include "ui/dataeditor/ScriptRun.h"
#include "ui/dataeditor/TaskProgress.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>

#include <system_error>

namespace bytrelle {

TreeCommands::TreeCommands(DataSession& session, UserInterface& ui, QWidget& frame, ResultTreeView& tree)
    : session_(session), ui_(ui), frame_(frame), tree_(tree), actions_(&frame) {
    // The rules below keep this reference, so the session's tree object must stay in place as long
    // as the actions are used.
    ResultTree& nodes = session_.Tree();
    const ActionRow rows[] = {
        {.name = "deleteNode", .caption = "Delete", .handler = [this] { Guarded(ui_, [this] { DeleteFocusedNode(); }); },
         .enabledWhen = [this, &nodes] {
             const NodeId node = tree_.FocusedNode();
             // A node at level 0 cannot be deleted; DeleteFocusedNode applies the same rule.
             return node != kNoNode && nodes.Level(node) > 0;
         }},
        {.name = "copyValue", .caption = "Copy &Value", .handler = [this] { CopyFocusedNode(false); },
         .enabledWhen = [this, &nodes] {
             const NodeId node = tree_.FocusedNode();
             return node != kNoNode && KindHasValue(nodes.Record(node).Kind);
         }},
        {.name = "copyPath", .caption = "Copy &Path", .handler = [this] { CopyFocusedNode(true); },
         .enabledWhen = [this] { return tree_.FocusedNode() != kNoNode; }},
        {.name = "exportTree", .caption = "&Export Tree...", .handler = [this] { Guarded(ui_, [this] { AskExportTree(); }); },
         .enabledWhen = [&nodes] { return nodes.NodeCount() > 0; }},
    };
    for (const ActionRow& row : rows) actions_.Add(row);

    // The frame is the parent of the menu and of the export dialog and deletes them.
    menu_ = new QMenu(&frame);
    actions_.Place(menu_, {"deleteNode", "", "copyValue", "copyPath", "", "exportTree"});
    // The rules are run again just before the menu opens, so its items match the focus at that
    // moment.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { UpdateActions(); });
    tree_.setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is a scroll area, so the requested point is in the viewport's coordinates and is
    // mapped from there, not from the view itself.
    QObject::connect(&tree_, &QWidget::customContextMenuRequested, menu_,
                     [this](QPoint at) { menu_->popup(tree_.viewport()->mapToGlobal(at)); });

    exportDialog_ = new QFileDialog(&frame, "Export Tree");
    exportDialog_->setAcceptMode(QFileDialog::AcceptSave);
    exportDialog_->setNameFilters({"JSON (*.json)", "CSV (*.csv)"});
    exportDialog_->setDefaultSuffix("json");
    // The default suffix follows the chosen filter. ExportTree picks the format from the name
    // alone, so a name typed without a suffix gets the right format only through this.
    QObject::connect(exportDialog_, &QFileDialog::filterSelected, exportDialog_, [this](const QString& filter) {
        exportDialog_->setDefaultSuffix(filter.startsWith("CSV") ? "csv" : "json");
    });
}

TreeCommands::~TreeCommands() = default;

Diagnostic TreeCommands::ApplyScript(const std::string& script) {
    // The options passed to Apply hold a hook that points to this object, so it has to live until
    // Apply returns.
    TaskProgress progress(&frame_, static_cast<std::int64_t>(session_.Document().DataSize()));
    const Diagnostic diagnostic =
        session_.Apply(script, ScriptRunOptions(ui_, progress)).diagnostic;
    ShowEvaluationError(ui_, diagnostic);
    return diagnostic;
}

void TreeCommands::DeleteFocusedNode() {
    const NodeId node = tree_.FocusedNode();
    // Tested here too, because this method is public and can be called without going through the
    // action and its rule.
    if (node == kNoNode || session_.Tree().Level(node) == 0)
        return;
    if (!ui_.ConfirmWarning(editormsg::kDeleteQuestion))
        return;
    session_.DeleteNode(node);
}

void TreeCommands::CopyFocusedNode(bool path) {
    const NodeId node = tree_.FocusedNode();
    if (node == kNoNode) return;
    std::string text;
    if (path)
        text = NodePath(session_.Tree(), node);
    else
        session_.Tree().AppendNodeValueText(node, text);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TreeCommands::AskExportTree() {
    if (exportDialog_->exec() == QDialog::Accepted && !exportDialog_->selectedFiles().isEmpty())
        ExportTree(exportDialog_->selectedFiles().first());
}

// Written through the file saver, so a cancelled or failed export leaves no half file and an
// old file as it was. As a rename would, it replaces a symbolic link at the name and splits the
// file from any other names it has.
bool TreeCommands::ExportTree(const QString& fileName) {
    const ResultTree& tree = session_.Tree();
    const std::string target = QFile::encodeName(fileName).toStdString();
    // Progress counts nodes here, not bytes: the node count takes the place of the data size.
    TaskProgress progress(&frame_, static_cast<std::int64_t>(tree.NodeCount()), "Export Tree", "Writing node %1");
    const ExportProgress report = [&progress](std::uint64_t nodes) {
        return progress.Report(static_cast<std::int64_t>(nodes));
    };
    // Only the name decides: "a.CSV" is written as CSV, while "a.txt" becomes JSON.
    const bool csv = fileName.endsWith(".csv", Qt::CaseInsensitive);
    const WriteBytes write = [&](FileSink& sink) {
        // Each writer's return value goes back to the saver, which learns from it how the writing
        // ended.
        if (!csv)
            return WriteJsonTree(tree, sink.Stream(), report);
        WriteCsvHeader(sink.Stream());
        return WriteCsvRows(tree, sink.Stream(), report);
    };
    SaveOptions options;
    options.link = LinkAtPath::Replace;
    options.askHardLinks = BreakHardLinks;
    try {
        // An empty result, as opposed to an exception, ends in false without a message.
        return SaveToFile(target, write, options).has_value();
    } catch (const std::system_error& e) {
        ui_.ShowError("Cannot write \"" + target + "\": " + e.code().message());
        return false;
    }
}

// The qualification is needed: inside the class the plain name finds this member, which takes no
// tree.
QStringList TreeCommands::BuildReport() const { return bytrelle::BuildReport(session_.Tree()); }

void TreeCommands::PrintReport() {
    // The lines are built anew for each print or preview, so the output shows the tree as it is
    // now.
    reportPrinter_.SetLines(BuildReport());
    reportPrinter_.PrintWithDialog(&frame_);
}

void TreeCommands::PreviewReport() {
    reportPrinter_.SetLines(BuildReport());
    reportPrinter_.Preview(&frame_);
}

} // namespace bytrelle
