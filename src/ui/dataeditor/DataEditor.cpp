/*
 * Joins one data session, with its bytes and its result tree, to a tree view, an inspector and a
 * hex view, and keeps them in step. Caret moves go through the selection link, a focused node
 * fills the inspector and the status line, and a reset of the tree model drops what was shown of
 * old nodes before the field colours are worked out again. File, tree, search and frame commands
 * live in helper objects that share the session, and calls such as LoadFile and Execute are passed
 * on to them.
 */
#include "ui/dataeditor/DataEditor.h"

#include "hex/HexDocument.h"
#include "result/ResultTree.h"
#include "session/DataSession.h"
#include "ui/common/OffsetFormatSettings.h"
#include "ui/dataeditor/DataEditorMessages.h"
#include "ui/dataeditor/DataFileCommands.h"
#include "ui/dataeditor/FrameCommands.h"
#include "ui/dataeditor/Guarded.h"
#include "ui/dataeditor/InspectorWidget.h"
#include "ui/dataeditor/OffsetFormatMenu.h"
#include "ui/dataeditor/ResultTreeView.h"
#include "ui/dataeditor/SearchCommands.h"
#include "ui/dataeditor/SelectionLink.h"
#include "ui/dataeditor/TreeCommands.h"
#include "ui/hexview/HexStatus.h"
#include "ui/hexview/HexView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace bytrelle {

// The order matters: the session exists before LayOut, whose hex view is bound to its document;
// the widgets exist before the helpers that take references to them; and Connect comes after the
// helpers, because its handlers use them.
DataEditor::DataEditor(UserInterface& ui, OffsetFormatSettings& offsetFormat, QWidget* parent)
    : QWidget(parent), ui_(ui), offsetFormat_(offsetFormat), session_(std::make_unique<DataSession>()) {
    LayOut();
    link_ = std::make_unique<SelectionLink>(*session_, *treeView_);
    files_ = new DataFileCommands(*session_, ui_, *this);
    treeCommands_ = std::make_unique<TreeCommands>(*session_, ui_, *this, *treeView_);
    search_ = std::make_unique<SearchCommands>(*session_, ui_, *this);
    // Takes references to the three command helpers, so it is built after them.
    commands_ = std::make_unique<FrameCommands>(*session_, ui_, *hexView_,
                                                FrameCommands::Parts{*files_, *treeCommands_, *search_});
    // Runs when the format is changed through the menu. The signal is emitted here and not in
    // ApplyOffsetFormat, so applying the format by a direct call, as the constructor does,
    // announces nothing.
    offsetMenu_ = std::make_unique<OffsetFormatMenu>(offsetFormat_, ui_, *this, [this] {
        ApplyOffsetFormat();
        emit offsetFormatChanged();
    });
    Connect();
    ApplyOffsetFormat();
    FollowBytes();
}

// The members are destroyed before the QWidget base deletes the child widgets. Cutting the
// connections and the event filter first keeps a late signal or focus event of a view from
// reaching handlers that use destroyed members.
DataEditor::~DataEditor() {
    hexView_->removeEventFilter(this);
    disconnect(hexView_, nullptr, this, nullptr);
    disconnect(treeView_, nullptr, this, nullptr);
    if (treeView_->model() != nullptr)
        disconnect(treeView_->model(), nullptr, this, nullptr);
    // The handler captures this, so it must not stay registered with the tree.
    session_->Tree().RemoveHandler(invalidatedHandler_);
    // The session owns the tree and goes before the view does, so the view has to let go of it
    // here. The model is already disconnected, so a reset caused by this call does not run
    // TreeChanged.
    treeView_->SetTree(nullptr);
}

// The tree, the inspector and the status line in the left column; the hex view and its status
// on the right.
void DataEditor::LayOut() {
    auto* leftColumn = new QWidget;
    leftColumn->resize(240, leftColumn->height());
    treeSplitter_ = new QSplitter(Qt::Vertical);
    treeView_ = new ResultTreeView;
    inspector_ = new InspectorWidget(ui_);
    treeSplitter_->addWidget(treeView_);
    treeSplitter_->addWidget(inspector_);
    // The tree takes most of the column; the inspector rarely holds more than a few items.
    treeSplitter_->setSizes({440, 144});
    // Extra height goes to the tree, while the inspector keeps its size.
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
    auto* column = new QVBoxLayout(leftColumn);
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
    columnSplitter_->addWidget(leftColumn);
    columnSplitter_->addWidget(hexColumn);
    columnSplitter_->setSizes({240, 600});
    // Extra width goes to the hex view, while the left column keeps its size.
    columnSplitter_->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columnSplitter_);
}

void DataEditor::Connect() {
    connect(columnSplitter_, &QSplitter::splitterMoved, this, &DataEditor::panesMoved);
    connect(treeSplitter_, &QSplitter::splitterMoved, this, &DataEditor::panesMoved);

    // modelReset is connected only further down, so a reset during this call does not reach
    // TreeChanged; the constructor calls FollowBytes itself to set the first state.
    treeView_->SetTree(&session_->Tree());
    // Inspector items name their nodes by id: they go when the ids change.
    invalidatedHandler_ = session_->Tree().AddInvalidatedHandler([this] {
        if (inspector_ != nullptr)
            inspector_->ClearItems();
    });
    connect(treeView_, &ResultTreeView::currentNodeChanged, this,
            [this](NodeId node) { Guarded(ui_, [this, node] { FocusedNodeChanged(node); }); });
    connect(treeView_->model(), &QAbstractItemModel::modelReset, this, [this] { TreeChanged(); });
    connect(hexView_, &HexView::caretMoved, this, [this] { Guarded(ui_, [this] { link_->FollowHexSelection(); }); });
    // Values are read from the bytes: the lines and the inspector show them as they are now.
    connect(hexView_, &HexView::dataChanged, this, [this] { FollowBytes(); });
    // A new selection is told right after the caret move that made it: caretMoved covers both.
    for (auto signal : {&HexView::caretMoved, &HexView::dataChanged}) {
        connect(hexView_, signal, this, &DataEditor::ShowHexStatus);
        // Qt calls slots in the order they were connected, so on a data change FollowBytes and the
        // hex status have run before stateChanged goes out.
        connect(hexView_, signal, this, &DataEditor::stateChanged);
    }
    connect(hexView_, &HexView::insertModeChanged, this, &DataEditor::ShowHexStatus);
    connect(hexView_, &HexView::offsetGutterMenuRequested, this, [this](QPoint at) { offsetMenu_->menu()->popup(at); });
    hexView_->installEventFilter(this); // its focus enables the commands on bytes
    connect(files_, &DataFileCommands::captionChanged, this, &DataEditor::captionChanged);
    connect(files_, &DataFileCommands::captionChanged, this, &DataEditor::stateChanged); // a file now
    connect(files_, &DataFileCommands::saved, this, &DataEditor::stateChanged);
}

// Only watches the focus: the base class returns false, so the hex view still gets the event.
bool DataEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hexView_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        emit stateChanged();
    return QWidget::eventFilter(watched, event);
}

ResultTree& DataEditor::Tree() { return session_->Tree(); }

// --- Following the session ---------------------------------------------------------------------

void DataEditor::ShowHexStatus() { hexStatus_->setText(HexStatusText(*hexView_)); }

// Repaints the tree, rereads the inspector's values and shows or hides both out-of-date labels
// together. TreeChanged calls it as well, so the labels are checked again after a model reset.
void DataEditor::FollowBytes() {
    treeView_->viewport()->update();
    if (inspector_ != nullptr)
        inspector_->ShowValues();
    const bool outOfDate = session_->TreeOutOfDate();
    outOfDateNote_->setVisible(outOfDate);
    outOfDateStatus_->setVisible(outOfDate);
}

// With kNoNode the inspector is emptied and the actions are updated, but the status line keeps its
// text and the link is not told.
void DataEditor::FocusedNodeChanged(NodeId node) {
    if (inspector_ != nullptr) {
        inspector_->ClearItems();
        if (node != kNoNode)
            link_->FillInspector(node, *inspector_);
    }
    // Comes before the early return so that the actions also follow the loss of a focused node.
    treeCommands_->UpdateActions();
    if (node == kNoNode)
        return;
    // The status line names the focused node's range however it got the focus.
    statusPanel_->setText(QString::fromStdString(session_->Tree().Node(node).RangeText()));
    link_->FollowFocusedNode(node);
}

// Old nodes are dropped from the inspector and the status line first, then the actions, colours
// and values are brought up to date, and stateChanged goes out last, when listeners can query a
// consistent editor.
void DataEditor::TreeChanged() {
    // Node ids may have changed: nothing may keep showing or editing an old node.
    if (inspector_ != nullptr)
        inspector_->ClearItems();
    statusPanel_->clear();
    treeCommands_->UpdateActions();
    ShowFieldRanges();
    FollowBytes();
    emit stateChanged();
}

// The bytes of every decoded value get a soft background of their own in the hex view, so
// the layout shows at a glance. Very large trees are left uncoloured: the ranges would cost
// more memory than they are worth.
void DataEditor::ShowFieldRanges() {
    constexpr std::size_t kMaxColouredNodes = 1'000'000;
    ResultTree& tree = session_->Tree();
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    const std::size_t count = tree.NodeCount();
    if (count <= kMaxColouredNodes) {
        // Node ids run from 0 to count - 1. Nodes with children are skipped, as the leaves below
        // them bring their own ranges, and so is a field that covers no bytes, such as one from 8
        // to 8.
        for (NodeId node = 0; node < count; ++node) {
            if (tree.HasChildren(node)) continue;
            const ResultNode field = tree.Node(node);
            if (field.HasValue() && field.EndOffset() > field.StartOffset())
                ranges.emplace_back(field.StartOffset(), field.EndOffset());
        }
    }
    // Also called with an empty list, which removes the ranges of the former tree when the new one
    // is over the limit: 1,000,000 nodes are still coloured, 1,000,001 are not.
    hexView_->setFieldRanges(std::move(ranges));
}

// --- Operations ---------------------------------------------------------------------------------

Diagnostic DataEditor::ApplyScript(const std::string& script) { return treeCommands_->ApplyScript(script); }

void DataEditor::LoadFile(const std::string& fileName) { files_->LoadFile(fileName); }

Diagnostic DataEditor::LoadSample(const std::string& script) { return files_->LoadSample(script); }

void DataEditor::SetFileName(const std::string& fileName) { files_->SetFileName(fileName); }

const std::string& DataEditor::FileName() const { return files_->FileName(); }

bool DataEditor::SaveData() { return files_->SaveData(); }

bool DataEditor::SaveDataAs() { return files_->SaveDataAs(); }

bool DataEditor::IsModified() const { return files_->IsModified(); }

// Bytes do not count here: an editor with 16 typed bytes but no file name and no tree is still
// empty.
bool DataEditor::IsEmpty() const { return FileName().empty() && session_->Tree().NodeCount() == 0; }

// The size is tested separately because IsEmpty ignores bytes; those 16 unnamed bytes can have a
// script applied, and so can a named file of length 0.
bool DataEditor::CanApplyScript() const { return !IsEmpty() || session_->Document().DataSize() > 0; }

// Reads the format from the settings at each call, so a change made elsewhere shows once this is
// called. The status text is computed from the view and is therefore set again afterwards.
void DataEditor::ApplyOffsetFormat() {
    hexView_->setOffsetFormat(QString::fromStdString(offsetFormat_.OffsetFormat()));
    ShowHexStatus();
}

QMenu* DataEditor::offsetMenu() const { return offsetMenu_->menu(); }

QAction* DataEditor::hexOffsetsAction() const { return offsetMenu_->hexAction(); }

QAction* DataEditor::decimalOffsetsAction() const { return offsetMenu_->decimalAction(); }

void DataEditor::SetPageChoice(const PageChoice* choice) { treeCommands_->reportPrinter().SetPageChoice(choice); }

void DataEditor::SetHexContextMenu(QMenu* menu) { hexView_->setContextMenu(menu); }

// The null pointer is what the handlers test before they use the inspector, so the editor goes on
// working without it.
void DataEditor::ReleaseInspector() {
    delete inspector_;
    inspector_ = nullptr;
}

QString DataEditor::StatusText() const { return statusPanel_->text(); }


// Stores the splitter positions as Qt's opaque state, in the two fields that RestorePanes reads.
void DataEditor::SavePanes(WindowLayoutSettings& layout) const {
    layout.DataColumns = columnSplitter_->saveState();
    layout.DataTree = treeSplitter_->saveState();
}

void DataEditor::RestorePanes(const WindowLayoutSettings& layout) {
    // a state that does not read back leaves the splitter as it is
    columnSplitter_->restoreState(layout.DataColumns);
    treeSplitter_->restoreState(layout.DataTree);
}

// --- Commands ---------------------------------------------------------------------------------

bool DataEditor::CanExecute(DocumentCommand command) const { return commands_->CanExecute(command); }

void DataEditor::Execute(DocumentCommand command) { commands_->Execute(command); }

// A negative position means the bookmark is not set. A first call sets it at the caret; a second
// call with the same index clears it, even if the caret has moved meanwhile.
void DataEditor::ToggleBookmark(int index) {
    HexDocument& document = session_->Document();
    if (document.Bookmark(index) < 0)
        document.SetBookmark(index, document.CaretOffset());
    else
        document.ClearBookmark(index);
    // The bookmark is changed in the document, so the view is asked here to repaint.
    hexView_->viewport()->update();
}

} // namespace bytrelle
