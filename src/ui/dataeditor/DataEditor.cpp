#include "ui/dataeditor/DataEditor.h"

#include "hex/FileSaver.h"
#include "hex/HexConversions.h"
#include "hex/HexDocument.h"
#include "result/Inspector.h"
#include "result/ResultTree.h"
#include "ui/dialogs/UserInterface.h"
#include "ui/common/DiagnosticPresenter.h"
#include "session/DataSession.h"
#include "session/NodeInspector.h"
#include "ui/config/OffsetFormatSettings.h"
#include "hex/CSource.h"
#include "hex/DataSearch.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/BackgroundScan.h"
#include "ui/dataeditor/DataReport.h"
#include "result/TreeExport.h"
#include "ui/dataeditor/TaskProgress.h"
#include "ui/dataeditor/FindDataDialog.h"
#include "hex/GotoOffset.h"
#include "ui/dataeditor/InspectorWidget.h"
#include "ui/dataeditor/ReplaceDataDialog.h"
#include "ui/dataeditor/ResultTreeView.h"
#include "ui/dialogs/InputBox.h"
#include "ui/hexview/HexStatus.h"
#include "ui/hexview/HexView.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>
#include <system_error>

namespace bytrelle {

namespace {

std::string BaseName(const std::string& fileName) {
    return QFileInfo(QString::fromStdString(fileName)).fileName().toStdString();
}

// Passes the items on to the inspector widget with each edit wrapped: an edit writes bytes,
// which moves the hex caret, and that must not move the tree's focus.
class LinkedInspector : public Inspector {
public:
    LinkedInspector(Inspector& target, std::function<void(const std::function<void()>&)> hold)
        : target_(target), hold_(std::move(hold)) {}
    void ClearItems() override { target_.ClearItems(); }
    void ExpandCategory() override { target_.ExpandCategory(); }
    void AddItem(InspectorItem item) override {
        item.SetValue = [hold = hold_, edit = std::move(item.SetValue)](const InspectorValue& value) {
            hold([&] { edit(value); });
        };
        target_.AddItem(std::move(item));
    }

private:
    Inspector& target_;
    std::function<void(const std::function<void()>&)> hold_;
};

} // namespace

DataEditor::DataEditor(UserInterface& ui, OffsetFormatSettings& offsetFormat, QWidget* parent)
    : QWidget(parent), ui_(ui), offsetFormat_(offsetFormat), gotoText_(editormsg::kGotoInitial),
      reportPrinter_(std::make_unique<ReportPrinter>()), session_(std::make_unique<DataSession>()) {
    // Left column: tree, inspector, status line.
    leftColumn_ = new QWidget;
    leftColumn_->resize(240, leftColumn_->height());
    treeSplitter_ = new QSplitter(Qt::Vertical);
    treeView_ = new ResultTreeView;
    inspector_ = new InspectorWidget(ui_);
    treeSplitter_->addWidget(treeView_);
    treeSplitter_->addWidget(inspector_);
    // The tree takes most of the column; the inspector rarely holds more than a few items.
    treeSplitter_->setSizes({440, 144});
    treeSplitter_->setStretchFactor(0, 1);
    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);
    statusPanel_ = new QLabel;
    statusPanel_->setMinimumWidth(0);
    statusBar_->addWidget(statusPanel_, 1);
    outOfDateStatus_ = new QLabel(editormsg::kTreeOutOfDateStatus);
    statusBar_->addPermanentWidget(outOfDateStatus_);
    outOfDateNote_ = new QLabel(editormsg::kTreeOutOfDateNote);
    outOfDateNote_->setWordWrap(true);
    outOfDateNote_->setObjectName("outOfDateNote");
    outOfDateNote_->setStyleSheet("QLabel { background: #fff3c4; padding: 3px; }");
    auto* column = new QVBoxLayout(leftColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(outOfDateNote_);
    column->addWidget(treeSplitter_, 1);
    column->addWidget(statusBar_);

    hexView_ = new HexView(session_->Document());
    hexView_->setInsertMode(true);
    QFont hexFont("Courier New");
    hexFont.setStyleHint(QFont::Monospace);
    hexFont.setPixelSize(15);
    hexView_->setFont(hexFont);

    hexStatus_ = new QLabel;
    hexStatus_->setObjectName("hexStatus");
    hexStatus_->setContentsMargins(4, 2, 4, 2);
    auto* hexColumn = new QWidget;
    auto* hexLayout = new QVBoxLayout(hexColumn);
    hexLayout->setContentsMargins(0, 0, 0, 0);
    hexLayout->setSpacing(0);
    hexLayout->addWidget(hexView_, 1);
    hexLayout->addWidget(hexStatus_);

    columnSplitter_ = new QSplitter(Qt::Horizontal);
    columnSplitter_->addWidget(leftColumn_);
    columnSplitter_->addWidget(hexColumn);
    columnSplitter_->setSizes({240, 600});
    columnSplitter_->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columnSplitter_);
    connect(columnSplitter_, &QSplitter::splitterMoved, this, &DataEditor::panesMoved);
    connect(treeSplitter_, &QSplitter::splitterMoved, this, &DataEditor::panesMoved);

    saveDialog_ = new QFileDialog(this);
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);

    deleteAction_ = new QAction("Delete", this);
    connect(deleteAction_, &QAction::triggered, this, [this] { Guarded([this] { deleteFocusedNode(); }); });
    copyValueAction_ = new QAction("Copy &Value", this);
    connect(copyValueAction_, &QAction::triggered, this, [this] { CopyFocusedNode(false); });
    copyPathAction_ = new QAction("Copy &Path", this);
    connect(copyPathAction_, &QAction::triggered, this, [this] { CopyFocusedNode(true); });
    exportTreeAction_ = new QAction("&Export Tree...", this);
    connect(exportTreeAction_, &QAction::triggered, this, [this] { Guarded([this] { AskExportTree(); }); });
    exportDialog_ = new QFileDialog(this, "Export Tree");
    exportDialog_->setAcceptMode(QFileDialog::AcceptSave);
    exportDialog_->setNameFilters({"JSON (*.json)", "CSV (*.csv)"});
    exportDialog_->setDefaultSuffix("json");
    connect(exportDialog_, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        exportDialog_->setDefaultSuffix(filter.startsWith("CSV") ? "csv" : "json");
    });
    treeMenu_ = new QMenu(this);
    treeMenu_->addAction(deleteAction_);
    treeMenu_->addSeparator();
    treeMenu_->addAction(copyValueAction_);
    treeMenu_->addAction(copyPathAction_);
    treeMenu_->addSeparator();
    treeMenu_->addAction(exportTreeAction_);
    connect(treeMenu_, &QMenu::aboutToShow, this, [this] { updateTreeActions(); });
    treeView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeView_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { treeMenu_->popup(treeView_->viewport()->mapToGlobal(at)); });

    offsetMenu_ = new QMenu(this);
    hexOffsetsAction_ = offsetMenu_->addAction("Hex");
    decimalOffsetsAction_ = offsetMenu_->addAction("Decimal");
    hexOffsetsAction_->setCheckable(true);
    decimalOffsetsAction_->setCheckable(true);
    connect(offsetMenu_, &QMenu::aboutToShow, this, [this] { checkCurrentOffsetFormat(); });
    connect(offsetMenu_, &QMenu::triggered, this, [this](QAction* chosen) {
        Guarded([this, chosen] { chooseOffsetFormat(chosen); });
    });
    connect(hexView_, &HexView::offsetGutterMenuRequested, this,
            [this](QPoint at) { offsetMenu_->popup(at); });

    treeView_->SetTree(&session_->Tree());
    // Inspector items name their nodes by id: they go when the ids change.
    invalidatedHandler_ = session_->Tree().AddInvalidatedHandler([this] {
        if (inspector_ != nullptr)
            inspector_->ClearItems();
    });
    connect(treeView_, &ResultTreeView::currentNodeChanged, this,
            [this](NodeId node) { Guarded([this, node] { focusedNodeChanged(node); }); });
    connect(treeView_->model(), &QAbstractItemModel::modelReset, this, [this] { TreeChanged(); });
    connect(hexView_, &HexView::caretMoved, this,
            [this] { Guarded([this] { FollowHexSelection(); }); });
    // Values are read from the bytes: the lines and the inspector show them as they are now.
    connect(hexView_, &HexView::dataChanged, this, [this] { FollowBytes(); });
    for (auto signal : {&HexView::caretMoved, &HexView::selectionChanged, &HexView::dataChanged})
        connect(hexView_, signal, this, &DataEditor::ShowHexStatus);
    connect(hexView_, &HexView::insertModeChanged, this, &DataEditor::ShowHexStatus);

    fileWatcher_ = new QFileSystemWatcher(this);
    connect(fileWatcher_, &QFileSystemWatcher::fileChanged, this, [this] { FileChangedOnDisk(); });

    ApplyOffsetFormat();
    FollowBytes();
}

void DataEditor::ShowHexStatus() { hexStatus_->setText(HexStatusText(*hexView_)); }

void DataEditor::FollowBytes() {
    treeView_->viewport()->update();
    if (inspector_ != nullptr)
        inspector_->ShowValues();
    const bool outOfDate = session_->TreeOutOfDate();
    outOfDateNote_->setVisible(outOfDate);
    outOfDateStatus_->setVisible(outOfDate);
}

DataEditor::~DataEditor() {
    disconnect(hexView_, nullptr, this, nullptr);
    disconnect(treeView_, nullptr, this, nullptr);
    if (treeView_->model() != nullptr)
        disconnect(treeView_->model(), nullptr, this, nullptr);
    session_->Tree().RemoveHandler(invalidatedHandler_);
    treeView_->SetTree(nullptr);
}

ResultTree& DataEditor::Tree() { return session_->Tree(); }

template <typename Fn> void DataEditor::Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ui_.ShowError(e.what());
    }
}

// --- Analysis ---------------------------------------------------------------------------------

Diagnostic DataEditor::ApplyScript(const std::string& script) {
    TaskProgress progress(this, static_cast<std::int64_t>(session_->Document().DataSize()));
    RunOptions options;
    options.progress = progress.Hook();
    options.notices = [this](const std::string& line) { ui_.WriteLine(line); };
    const Diagnostic diagnostic = session_->Apply(script, options).diagnostic;
    if (diagnostic.kind == DiagnosticKind::Evaluation) DiagnosticPresenter(ui_).Show(diagnostic);
    return diagnostic;
}

void DataEditor::LoadFile(const std::string& fileName) {
    session_->OpenFile(fileName);
    fileName_ = fileName;
    WatchFile();
    emit captionChanged(QString::fromStdString(BaseName(fileName)));
}

Diagnostic DataEditor::LoadSample(const std::string& script) {
    std::vector<std::uint8_t> bytes;
    Diagnostic diagnostic;
    {
        TaskProgress progress(this, 0);
        RunOptions options;
        options.progress = progress.Hook();
        options.notices = [this](const std::string& line) { ui_.WriteLine(line); };
        diagnostic = DataSession::Generate(script, bytes, options);
    }
    if (diagnostic.kind == DiagnosticKind::Evaluation) DiagnosticPresenter(ui_).Show(diagnostic);
    session_->OpenBytes(std::move(bytes));
    return diagnostic;
}

void DataEditor::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    const std::string caption = BaseName(fileName);
    emit captionChanged(QString::fromStdString(caption));
    if (const NodeId root = session_->Tree().Root(); root != kNoNode)
        session_->Tree().SetNodeName(root, caption);
}

QString DataEditor::AskSaveName() {
    if (!fileName_.empty())
        saveDialog_->selectFile(QString::fromStdString(fileName_));
    if (saveDialog_->exec() != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty())
        return {};
    return saveDialog_->selectedFiles().first();
}

bool DataEditor::WriteTo(const std::string& fileName) {
    // The session saves, asking through the user interface what it needs to know; the frame
    // takes the name only once the bytes are written.
    SaveQuestions questions;
    questions.changedFile = [this](const std::string& question) { return ui_.AskAboutChangedFile(question); };
    questions.hardLinks = [this](const std::string& question) { return ui_.AskAboutHardLinks(question); };
    switch (session_->SaveFile(fileName, questions)) {
    case SaveOutcome::Saved: break;
    case SaveOutcome::Cancelled: return false;
    case SaveOutcome::Reloaded: WatchFile(); return false;
    case SaveOutcome::SaveElsewhere: return SaveDataAs();
    }
    if (fileName != fileName_)
        SetFileName(fileName);
    WatchFile();
    return true;
}

bool DataEditor::SaveData() {
    if (fileName_.empty())
        return SaveDataAs();
    return WriteTo(fileName_);
}

bool DataEditor::SaveDataAs() {
    const QString name = AskSaveName();
    if (name.isEmpty())
        return false;
    return WriteTo(name.toStdString());
}

void DataEditor::WatchFile() {
    changeReported_ = false;
    if (!fileWatcher_->files().isEmpty())
        fileWatcher_->removePaths(fileWatcher_->files());
    if (!fileName_.empty())
        fileWatcher_->addPath(QString::fromStdString(fileName_));
}

void DataEditor::FileChangedOnDisk() {
    // A file replaced by rename, or deleted, drops out of the watch; the name is watched again.
    if (fileWatcher_->files().isEmpty() && !fileName_.empty())
        fileWatcher_->addPath(QString::fromStdString(fileName_));
    if (changeReported_ || !session_->Document().FileChangedOnDisk())
        return;
    changeReported_ = true;
    ui_.ShowInformation(
        QString::fromUtf8(editormsg::kFileChangedNotice).arg(QString::fromStdString(fileName_)).toStdString());
}

bool DataEditor::IsEmpty() const { return fileName_.empty() && session_->Tree().NodeCount() == 0; }

bool DataEditor::CanApplyScript() const { return !IsEmpty() || session_->Document().DataSize() > 0; }

bool DataEditor::IsModified() const { return hexView_->document().WorthSaving(); }

void DataEditor::ApplyOffsetFormat() {
    hexView_->setOffsetFormat(QString::fromStdString(offsetFormat_.OffsetFormat()));
    ShowHexStatus();
}

void DataEditor::SetHexContextMenu(QMenu* menu) { hexView_->setContextMenu(menu); }

void DataEditor::ReleaseInspector() {
    delete inspector_;
    inspector_ = nullptr;
}

// --- Commands ---------------------------------------------------------------------------------

bool DataEditor::CanExecute(DocumentCommand command) const {
    const bool focused = hexView_->hasFocus();
    const HexDocument& document = hexView_->document();
    const bool several = document.SelectionCount() > 1;
    switch (command) {
    case DocumentCommand::Undo: return focused && document.CanUndo();
    case DocumentCommand::Redo: return focused && document.CanRedo();
    case DocumentCommand::Save: return IsModified();
    case DocumentCommand::SaveAs:
    case DocumentCommand::Print:
    case DocumentCommand::Preview: return true;
    case DocumentCommand::Copy:
    case DocumentCommand::Cut:
    case DocumentCommand::Delete:
    case DocumentCommand::CopyAsC: return focused && several;
    case DocumentCommand::Paste:
    case DocumentCommand::SelectAll:
    case DocumentCommand::Find:
    case DocumentCommand::Replace:
    case DocumentCommand::Goto: return focused;
    case DocumentCommand::FindNext: return !findOptions_.Data.empty();
    case DocumentCommand::FindPrev: return false;
    }
    return false;
}

void DataEditor::Execute(DocumentCommand command) {
    Guarded([this, command] {
        switch (command) {
        case DocumentCommand::Undo: hexView_->undo(); break;
        case DocumentCommand::Redo: hexView_->redo(); break;
        case DocumentCommand::Save: SaveData(); break;
        case DocumentCommand::SaveAs: SaveDataAs(); break;
        case DocumentCommand::Print:
        case DocumentCommand::Preview:
        case DocumentCommand::FindPrev: break;
        case DocumentCommand::Copy: hexView_->copy(); break;
        case DocumentCommand::Cut: hexView_->cut(); break;
        case DocumentCommand::Delete: hexView_->deleteSelection(); break;
        case DocumentCommand::Paste: hexView_->paste(); break;
        case DocumentCommand::SelectAll: hexView_->selectAll(); break;
        case DocumentCommand::CopyAsC: CopyAsCSource(); break;
        case DocumentCommand::Find: FindInData(); break;
        case DocumentCommand::Replace: ReplaceInData(); break;
        case DocumentCommand::FindNext: FindNextInData(); break;
        case DocumentCommand::Goto: GotoOffset(); break;
        }
    });
}

void DataEditor::FindInData() {
    if (FindDataDialog::Execute(this, findOptions_))
        StartFind();
}

void DataEditor::StartFind() {
    if (!findOptions_.IsText)
        findOptions_.Data = HexTextToBytes(findOptions_.Text, HexDocument::kSwapNibbles);
    if (!findOptions_.Data.empty())
        FindNextInData();
}

// The scan runs on a worker thread (see BackgroundScan): a long one shows the progress dialog,
// and when it is cancelled nothing changes.
void DataEditor::FindNextInData() {
    Guarded([this] {
        HexDocument& document = hexView_->document();
        FindNextSearch search(document, findOptions_);
        if (RunScanInBackground(this, editormsg::kFindCaption, search.From(), search.End(),
                                [&search](const ScanProgress& progress) { return search.Scan(progress); }))
            search.Apply(document);
    });
}

void DataEditor::ReplaceInData() {
    if (ReplaceDataDialog::Execute(this, replaceOptions_))
        StartReplace();
}

void DataEditor::StartReplace() {
    if (!replaceOptions_.FindIsText)
        replaceOptions_.FindData = HexTextToBytes(replaceOptions_.FindText, HexDocument::kSwapNibbles);
    if (!replaceOptions_.ReplaceIsText && !replaceOptions_.ReplaceText.empty())
        replaceOptions_.ReplaceData =
            HexTextToBytes(replaceOptions_.ReplaceText, HexDocument::kSwapNibbles);
    Guarded([this] {
        HexDocument& document = hexView_->document();
        ReplaceSearch search(document, replaceOptions_);
        if (!RunScanInBackground(this, editormsg::kReplaceCaption, search.From(), search.End(),
                                 [&search](const ScanProgress& progress) { return search.Scan(progress); }))
            return;
        const std::uint64_t count = search.Apply(document);
        if (replaceOptions_.ReplaceAll)
            ui_.ShowInformation(ReplacementsText(count));
    });
}

void DataEditor::GotoOffset() {
    QString answer = gotoText_;
    if (!InputQuery(this, editormsg::kGotoCaption, editormsg::kGotoPrompt, answer) || answer.isEmpty())
        return;
    gotoText_ = answer;
    GotoTo(answer);
}

void DataEditor::GotoTo(const QString& expression) {
    HexDocument& document = hexView_->document();
    if (document.DataSize() == 0)
        return;
    const auto target = GotoTarget(expression.toStdString(), document.CaretOffset(),
                                   static_cast<std::int64_t>(document.DataSize()));
    document.SetCaretOffset(target);
}

void DataEditor::CopyAsCSource() {
    const HexDocument& document = hexView_->document();
    if (document.SelectionCount() == 0)
        return;
    const auto bytes = document.BytesAt(static_cast<std::uint64_t>(document.SelectionStart()),
                                        document.SelectionCount());
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatCSource(bytes)));
}

// --- Tree ---------------------------------------------------------------------------------------

template <typename Fn> void DataEditor::HoldingSelectionLink(Fn&& fn) {
    linkHeld_ = true;
    struct Release {
        bool& held;
        ~Release() { held = false; }
    } release{linkHeld_};
    fn();
}

void DataEditor::FollowHexSelection() {
    if (linkHeld_)
        return;
    HoldingSelectionLink([this] {
        const HexDocument& document = session_->Document();
        const NodeId node =
            session_->Tree().FindInnermostNode(document.SelectionStart(), document.SelectionEnd());
        if (node != kNoNode)
            treeView_->FocusNode(node);
    });
}

void DataEditor::focusedNodeChanged(NodeId node) {
    if (inspector_ != nullptr) {
        inspector_->ClearItems();
        if (node != kNoNode) {
            LinkedInspector linked(*inspector_, [this](const std::function<void()>& edit) {
                HoldingSelectionLink(edit);
            });
            FillNodeInspector(*session_, node, linked);
        }
    }
    updateTreeActions();
    if (node == kNoNode)
        return;
    // The status line names the focused node's range however it got the focus.
    statusPanel_->setText(QString::fromStdString(session_->Tree().Node(node).RangeText()));
    if (!linkHeld_)
        HoldingSelectionLink([this, node] { ShowNodeInHex(node); });
}

void DataEditor::ShowNodeInHex(NodeId node) {
    const ResultNode data = session_->Tree().Node(node);
    HexDocument& document = hexView_->document();
    if (data.EndOffset() > data.StartOffset()) {
        document.SetSelectionStart(data.StartOffset());
        document.SetSelectionEnd(data.EndOffset() - 1);
    } else if (data.StartOffset() >= 0) {
        // A node without bytes: the caret goes to where it would start, nothing selected.
        document.SetCaretOffset(data.StartOffset());
    }
}

void DataEditor::TreeChanged() {
    // Node ids may have changed: nothing may keep showing or editing an old node.
    if (inspector_ != nullptr)
        inspector_->ClearItems();
    statusPanel_->clear();
    updateTreeActions();
    ShowFieldRanges();
    FollowBytes();
}

// The bytes of every decoded value get a soft background of their own in the hex view, so
// the layout shows at a glance. Very large trees are left uncoloured: the ranges would cost
// more memory than they are worth.
void DataEditor::ShowFieldRanges() {
    constexpr std::size_t kMaxColouredNodes = 1'000'000;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    const std::size_t count = session_->Tree().NodeCount();
    if (count <= kMaxColouredNodes) {
        for (NodeId node = 0; node < count; ++node) {
            if (session_->Tree().HasChildren(node)) continue;
            const ResultNode field = session_->Tree().Node(node);
            if (field.HasValue() && field.EndOffset() > field.StartOffset())
                ranges.emplace_back(field.StartOffset(), field.EndOffset());
        }
    }
    hexView_->setFieldRanges(std::move(ranges));
}

void DataEditor::updateTreeActions() {
    const NodeId node = treeView_->FocusedNode();
    deleteAction_->setEnabled(node != kNoNode && session_->Tree().Level(node) > 0);
    copyValueAction_->setEnabled(node != kNoNode && KindHasValue(session_->Tree().Record(node).Kind));
    copyPathAction_->setEnabled(node != kNoNode);
    exportTreeAction_->setEnabled(session_->Tree().NodeCount() > 0);
}

void DataEditor::CopyFocusedNode(bool path) {
    const NodeId node = treeView_->FocusedNode();
    if (node == kNoNode) return;
    std::string text;
    if (path)
        text = NodePath(session_->Tree(), node);
    else
        session_->Tree().AppendNodeValueText(node, text);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void DataEditor::AskExportTree() {
    if (exportDialog_->exec() == QDialog::Accepted && !exportDialog_->selectedFiles().isEmpty())
        ExportTree(exportDialog_->selectedFiles().first());
}

// Written through the file saver, so a cancelled or failed export leaves no half file and an
// old file as it was. As a rename would, it replaces a symbolic link at the name and splits the
// file from any other names it has.
bool DataEditor::ExportTree(const QString& fileName) {
    const ResultTree& tree = session_->Tree();
    const std::string target = QFile::encodeName(fileName).toStdString();
    TaskProgress progress(this, static_cast<std::int64_t>(tree.NodeCount()), "Export Tree", "Writing node %1");
    const ExportProgress report = [&progress](std::uint64_t nodes) {
        return progress.Report(static_cast<std::int64_t>(nodes));
    };
    const bool csv = fileName.endsWith(".csv", Qt::CaseInsensitive);
    const WriteBytes write = [&](FileSink& sink) {
        if (!csv)
            return WriteJsonTree(tree, sink.Stream(), report);
        WriteCsvHeader(sink.Stream());
        return WriteCsvRows(tree, sink.Stream(), report);
    };
    SaveOptions options;
    options.link = LinkAtPath::Replace;
    options.askHardLinks = BreakHardLinks;
    try {
        return SaveToFile(target, write, options).has_value();
    } catch (const std::system_error& e) {
        ui_.ShowError("Cannot write \"" + target + "\": " + e.code().message());
        return false;
    }
}

void DataEditor::deleteFocusedNode() {
    const NodeId node = treeView_->FocusedNode();
    if (node == kNoNode || session_->Tree().Level(node) == 0)
        return;
    if (!ui_.ConfirmWarning(editormsg::kDeleteQuestion))
        return;
    session_->DeleteNode(node);
}

void DataEditor::checkCurrentOffsetFormat() {
    const bool hex = offsetFormat_.OffsetFormat() == "-!10:0x|";
    hexOffsetsAction_->setChecked(hex);
    decimalOffsetsAction_->setChecked(!hex);
}

void DataEditor::chooseOffsetFormat(QAction* chosen) {
    // The chosen item's mark has flipped already; checking one clears the other.
    if (chosen == decimalOffsetsAction_ && decimalOffsetsAction_->isChecked())
        hexOffsetsAction_->setChecked(false);
    if (chosen == hexOffsetsAction_ && hexOffsetsAction_->isChecked())
        decimalOffsetsAction_->setChecked(false);
    offsetFormat_.SetOffsetFormat(hexOffsetsAction_->isChecked() ? "-!10:0x|" : "a:|");
    offsetFormat_.Save();
    ApplyOffsetFormat();
    emit offsetFormatChanged();
}

// --- Report -----------------------------------------------------------------------------------

void DataEditor::SetPageChoice(const PageChoice* choice) { reportPrinter_->SetPageChoice(choice); }

QStringList DataEditor::BuildReport() const { return bytrelle::BuildReport(session_->Tree()); }

void DataEditor::PrintReport() {
    reportPrinter_->SetLines(BuildReport());
    reportPrinter_->PrintWithDialog(this);
}

void DataEditor::PreviewReport() {
    reportPrinter_->SetLines(BuildReport());
    reportPrinter_->Preview(this);
}

QString DataEditor::StatusText() const { return statusPanel_->text(); }

QString DataEditor::HexStatus() const { return hexStatus_->text(); }

void DataEditor::SavePanes(WindowLayoutSettings& layout) const {
    layout.DataColumns = columnSplitter_->saveState();
    layout.DataTree = treeSplitter_->saveState();
}

void DataEditor::RestorePanes(const WindowLayoutSettings& layout) {
    // a state that does not read back leaves the splitter as it is
    columnSplitter_->restoreState(layout.DataColumns);
    treeSplitter_->restoreState(layout.DataTree);
}

} // namespace bytrelle
