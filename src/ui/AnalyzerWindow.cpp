// The analyzer window: creation, actions, data tabs and the document commands.
#include "ui/AnalyzerWindow.h"

#include "hex/HexDocument.h"
#include "script/ScriptTrim.h"
#include "ui/Configuration.h"
#include "ui/DataEditor.h"
#include "ui/HexView.h"
#include "ui/ScriptEditor.h"
#include "ui/SharedResources.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace bytrelle {

// Builds the Script and Data pages first, then the actions and menus, then the starting state.
// CreateActions fills the tool bars and connects to edtScript and pgcData, and FormCreate needs
// the menus and actions, so this order must hold. The widgets, dialogs and layouts get a parent,
// so Qt deletes them with the window.
AnalyzerWindow::AnalyzerWindow(QWidget* parent) : QWidget(parent) {
    // Closing the window deletes it, so it must be created with new, and a plain pointer kept
    // elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bytrelle"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcView = new QTabWidget(this);
    pgcView->setObjectName(QStringLiteral("pgcView"));
    layout->addWidget(pgcView);

    tsScript = new QWidget(pgcView);
    tsScript->setObjectName(QStringLiteral("tsScript"));
    auto* scriptLayout = new QVBoxLayout(tsScript);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    tlbScript_ = new QToolBar(tsScript);
    tlbScript_->setObjectName(QStringLiteral("tlbScript"));
    edtScript = new ScriptEditor(tsScript);
    scriptLayout->addWidget(tlbScript_);
    scriptLayout->addWidget(edtScript);
    pgcView->addTab(tsScript, QStringLiteral("Script"));

    tsData = new QWidget(pgcView);
    tsData->setObjectName(QStringLiteral("tsData"));
    auto* dataLayout = new QVBoxLayout(tsData);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    tlbData_ = new QToolBar(tsData);
    tlbData_->setObjectName(QStringLiteral("tlbData"));
    pgcData = new QTabWidget(tsData);
    pgcData->setObjectName(QStringLiteral("pgcData"));
    // With this policy a right click arrives as customContextMenuRequested, which CreateActions
    // connects to pmData_.
    pgcData->setContextMenuPolicy(Qt::CustomContextMenu);
    dataLayout->addWidget(tlbData_);
    dataLayout->addWidget(pgcData);
    pgcView->addTab(tsData, QStringLiteral("Data"));

    // One dialog serves both scripts and data, through AskOpenName.
    dlgOpen = new QFileDialog(this);
    dlgOpen->setFileMode(QFileDialog::ExistingFile);
    dlgSave = new QFileDialog(this, QString(), QString(), QStringLiteral("Data Script Files (*.ds)"));
    dlgSave->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".ds".
    dlgSave->setDefaultSuffix(QStringLiteral("ds"));

    CreateActions();
    FormCreate();
}

AnalyzerWindow::~AnalyzerWindow() = default;

// Creates an action owned by the window. Only an action with a shortcut enters shortcutActions_,
// so the order of the AddAction calls is the order in which keys are offered.
QAction* AnalyzerWindow::AddAction(const QString& name, const QString& category, const QString& caption,
                             const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setToolTip(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The main window offers keys to these actions first, in this order (ShortcutActions).
        action->setShortcutContext(Qt::WidgetShortcut);
        shortcutActions_.push_back(action);
    }
    return action;
}

void AnalyzerWindow::CreateActions() {
    actApplyScript = AddAction(QStringLiteral("actApplyScript"), "Data", QStringLiteral("Apply Script"));
    actLoadScript = AddAction(QStringLiteral("actLoadScript"), "Script", QStringLiteral("Load Script"));
    // Save Data and Save Script share Ctrl+S. This one is created first and so stands earlier in
    // shortcutActions_; swapping the two lines would change which is offered the key first.
    actSaveData = AddAction(QStringLiteral("actSaveData"), "Data", QStringLiteral("Save Data"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actSyntaxCheck = AddAction(QStringLiteral("actSyntaxCheck"), "Script", QStringLiteral("Syntax Check"));
    actSaveScript = AddAction(QStringLiteral("actSaveScript"), "Script", QStringLiteral("Save Script"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The caption is empty, so AddAction can give no useful tool tip; the next two lines set the
    // tip and the text for the tool bar button.
    actLoadData = AddAction(QStringLiteral("actLoadData"), "Data", QString());
    actLoadData->setToolTip(QStringLiteral("Load Data"));
    actLoadData->setIconText(QStringLiteral("Load Data"));
    actCloseData = AddAction(QStringLiteral("actCloseData"), "Data", QStringLiteral("Close"));
    actNewData = AddAction(QStringLiteral("actNewData"), "Data", QStringLiteral("New Data Editor"));
    actGenSample = AddAction(QStringLiteral("actGenSample"), "Script", QStringLiteral("Generate Sample Data"));
    actCopy = AddAction(QStringLiteral("actCopy"), "Edit", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actCut = AddAction(QStringLiteral("actCut"), "Edit", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    actDelete = AddAction(QStringLiteral("actDelete"), "Edit", QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actPaste = AddAction(QStringLiteral("actPaste"), "Edit", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    actSelectAll = AddAction(QStringLiteral("actSelectAll"), "Edit", QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    actCopyAsC = AddAction(QStringLiteral("actCopyAsC"), "Edit", QStringLiteral("C Source"));

    connect(actApplyScript, &QAction::triggered, this, &AnalyzerWindow::ApplyScript);
    connect(actLoadScript, &QAction::triggered, this, [this] {
        const QString name = AskOpenName();
        if (!name.isEmpty()) LoadScript(name);
    });
    // The editor is looked up when the action fires, not when it is connected, so the command
    // reaches the tab that is current at that moment.
    connect(actSaveData, &QAction::triggered, this, [this] {
        if (DataEditor* frame = ActiveFrame()) frame->SaveData();
    });
    connect(actSyntaxCheck, &QAction::triggered, this, &AnalyzerWindow::SyntaxCheck);
    connect(actSaveScript, &QAction::triggered, this, &AnalyzerWindow::SaveScript);
    connect(actLoadData, &QAction::triggered, this, [this] {
        const QString name = AskOpenName();
        if (!name.isEmpty()) LoadData(name);
    });
    connect(actCloseData, &QAction::triggered, this, &AnalyzerWindow::CloseData);
    // The lambda drops the checked flag that triggered sends and calls NewDataTab without a file
    // name.
    connect(actNewData, &QAction::triggered, this, [this] { NewDataTab(); });
    connect(actGenSample, &QAction::triggered, this, &AnalyzerWindow::GenerateSampleData);
    // UpdateActions holds the same pairs. An action added here must be added there too, or its
    // enabled state will not follow CanExecute.
    const std::pair<QAction*, DocumentCommand> edits[] = {{actCopy, DocumentCommand::Copy},     {actCut, DocumentCommand::Cut},
                                                      {actDelete, DocumentCommand::Delete}, {actPaste, DocumentCommand::Paste},
                                                      {actSelectAll, DocumentCommand::SelectAll}, {actCopyAsC, DocumentCommand::CopyAsC}};
    // The init capture gives each lambda its own copy of the command, which is still valid when
    // the loop and the array are gone.
    for (const auto& [action, command] : edits)
        connect(action, &QAction::triggered, this, [this, command = command] { Execute(command); });

    tlbScript_->addAction(actLoadScript);
    tlbScript_->addAction(actSaveScript);
    tlbScript_->addSeparator();
    tlbScript_->addAction(actSyntaxCheck);
    tlbScript_->addAction(actGenSample);
    tlbData_->addAction(actNewData);
    tlbData_->addAction(actLoadData);
    tlbData_->addAction(actSaveData);
    tlbData_->addSeparator();
    tlbData_->addAction(actApplyScript);

    pmData_ = new QMenu(this);
    pmData_->setObjectName(QStringLiteral("pmData"));
    pmData_->addAction(actCloseData);
    pmData_->addSeparator();
    pmData_->addAction(actNewData);
    // The signal gives the point relative to pgcData, while popup needs screen coordinates.
    connect(pgcData, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmData_->popup(pgcData->mapToGlobal(at)); });

    pbEditor_ = new QMenu(this);
    pbEditor_->setObjectName(QStringLiteral("pbEditor"));
    for (QAction* action : {actCut, actCopy, actPaste, actDelete}) pbEditor_->addAction(action);
    pbEditor_->addSeparator();
    pbEditor_->addAction(actSelectAll);
    edtScript->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions are refreshed before the menu opens, so that Cut, Copy and Delete match the
    // present selection.
    connect(edtScript, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateActions();
        pbEditor_->popup(edtScript->mapToGlobal(at));
    });
    connect(edtScript, &ScriptEditor::filesDropped, this, &AnalyzerWindow::edtScriptDropFiles);

    // Must exist before the first NewDataTab call, which hands this one menu to each new data
    // editor. The last separator is followed by the bookmark submenus that CreateBookmarkActions
    // adds later.
    pbHexEditor = new QMenu(this);
    pbHexEditor->setObjectName(QStringLiteral("pbHexEditor"));
    pbHexEditor->addAction(actCut);
    pbHexEditor->addAction(actCopy);
    pbHexEditor->addMenu(QStringLiteral("Copy as"))->addAction(actCopyAsC);
    pbHexEditor->addAction(actPaste);
    pbHexEditor->addAction(actDelete);
    pbHexEditor->addSeparator();
    pbHexEditor->addAction(actSelectAll);
    pbHexEditor->addSeparator();
    // The data editors are given this menu instead of asking the window for it, so the refresh
    // hangs on the menu's own aboutToShow signal.
    connect(pbHexEditor, &QMenu::aboutToShow, this, &AnalyzerWindow::UpdateActions);
}

// Adds a toggle and a goto action for each bookmark from 0 to 9. They are appended in number
// order, so the position in toggleBookmarks and gotoBookmarks equals the bookmark number;
// UpdateActions indexes both lists that way. It needs pbHexEditor and is meant to run once, since
// a second call would append the submenus and actions again.
void AnalyzerWindow::CreateBookmarkActions() {
    QMenu* toggle = pbHexEditor->addMenu(QStringLiteral("Toggle Bookmarks"));
    toggle->setObjectName(QStringLiteral("mniBookmarks"));
    QMenu* jump = pbHexEditor->addMenu(QStringLiteral("Goto Bookmarks"));
    jump->setObjectName(QStringLiteral("mniGotoBookmarks"));
    for (int i = 0; i < 10; ++i) {
        const QString caption = QStringLiteral("Bookmark %1").arg(i);
        QAction* flip = AddAction(QStringLiteral("actToggleBookmark%1").arg(i), "Bookmark", caption);
        flip->setCheckable(true);
        flip->setData(i);
        connect(flip, &QAction::triggered, this, [this, i] {
            DataEditor* frame = ActiveFrame();
            if (!frame) return;
            HexDocument& document = frame->edtHex->document();
            // A negative offset means that the bookmark is not set. If bookmark 3 is free it takes
            // the caret's offset; if it is set it is cleared, even when the caret stands
            // elsewhere.
            if (document.Bookmark(i) < 0)
                document.SetBookmark(i, document.CaretOffset());
            else
                document.ClearBookmark(i);
            frame->edtHex->viewport()->update();
            // Qt has already flipped the check mark of the action by now. This sets it again from
            // the document and enables or disables the matching goto action.
            UpdateActions();
        });
        toggle->addAction(flip);
        toggleBookmarks.push_back(flip);
        QAction* go = AddAction(QStringLiteral("actGotoBookmark%1").arg(i), "Bookmark", caption);
        go->setData(i);
        connect(go, &QAction::triggered, this, [this, i] {
            if (DataEditor* frame = ActiveFrame()) frame->edtHex->document().GotoBookmark(i);
        });
        jump->addAction(go);
        gotoBookmarks.push_back(go);
    }
}

// Sets the starting state, in an order that matters. The counter is zeroed before NewDataTab, so
// the first tab is "Noname1", and the bookmark actions are created before UpdateActions, which
// reads ten entries from each of their lists.
void AnalyzerWindow::FormCreate() {
    pgcView->setCurrentWidget(tsScript);
    edtScript->SetHighlighter(SharedResources::Instance().Highlighter());
    nonameCounter_ = 0;
    ApplyOptions();
    CreateBookmarkActions();
    NewDataTab();
    UpdateActions();
}

bool AnalyzerWindow::OnScriptPage() const { return pgcView->currentWidget() == tsScript; }

// Gives the current data tab even while the Script page is in front, and nullptr when no tab is
// open, so callers must test the result.
DataEditor* AnalyzerWindow::ActiveFrame() const {
    return qobject_cast<DataEditor*>(pgcData->currentWidget());
}

int AnalyzerWindow::DataTabCount() const { return pgcData->count(); }

// Blocks until the dialog closes. An empty string means that nothing was chosen, and the callers
// then do nothing.
QString AnalyzerWindow::AskOpenName() {
    if (dlgOpen->exec() != QDialog::Accepted || dlgOpen->selectedFiles().isEmpty()) return {};
    return dlgOpen->selectedFiles().first();
}

// Opens an editor in a new tab and makes it current. An empty name or a file that does not exist
// gives an unnamed editor, with no message.
void AnalyzerWindow::NewDataTab(const QString& fileName) {
    auto* frame = new DataEditor(pgcData);
    frame->SetHexContextMenu(pbHexEditor);
    const int index = pgcData->addTab(frame, QString());
    // Connected before LoadFile, so a caption announced during loading reaches the tab. The index
    // is looked up each time because closing an earlier tab shifts the later ones: the editor at
    // index 2 moves to 1 when tab 0 goes.
    connect(frame, &DataEditor::captionChanged, this, [this, frame](const QString& caption) {
        pgcData->setTabText(pgcData->indexOf(frame), caption);
    });
    connect(frame, &DataEditor::offsetFormatChanged, this, &AnalyzerWindow::optionsChanged);
    // The counter rises only for unnamed tabs and is not lowered on closing: after "Noname1" is
    // closed, the next unnamed tab is "Noname2".
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        frame->LoadFile(fileName.toStdString());
    else
        pgcData->setTabText(index, QStringLiteral("Noname%1").arg(++nonameCounter_));
    pgcData->setCurrentIndex(index);
}

// Reuses the current editor when it is empty, so loading a file right after start fills the first
// tab instead of leaving it unused. With data in the tab, or no tab at all, a new one is opened.
void AnalyzerWindow::LoadData(const QString& fileName) {
    DataEditor* frame = ActiveFrame();
    if (frame && frame->IsEmpty())
        frame->LoadFile(fileName.toStdString());
    else
        NewDataTab(fileName);
}

void AnalyzerWindow::CloseData() {
    if (QWidget* frame = pgcData->currentWidget()) {
        // removeTab only takes the page out of the tab widget and does not delete it, hence the
        // delete that follows. The connections made in NewDataTab end with the editor.
        pgcData->removeTab(pgcData->indexOf(frame));
        delete frame;
    }
}

// Calls ReleaseInspector on each open data editor; the tabs themselves stay.
void AnalyzerWindow::ReleaseEditors() {
    for (int i = 0; i < pgcData->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(pgcData->widget(i))) frame->ReleaseInspector();
}

// Applies the shared configuration to the script editor and to the data tabs open at the time.
// During FormCreate no tab exists yet, so the loop then does nothing.
void AnalyzerWindow::ApplyOptions() {
    const ScriptEditorSettings& options = Configuration::Instance().ScriptEditorOptions;
    edtScript->SetEditorFont(options.FontName, options.FontSize);
    for (int i = 0; i < pgcData->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(pgcData->widget(i))) frame->ApplyOffsetFormat();
}

// --- Enabled rules ---------------------------------------------------------------------------

void AnalyzerWindow::UpdateActions() {
    // The states are worked out afresh on each call and follow a change only when this runs again.
    // A null frame, when no data tab is open, disables whatever needs one.
    DataEditor* frame = ActiveFrame();
    // Apply Script and Save Data depend on the current data tab, whichever page is in front, while
    // Load Script and Save Script also require the Script page.
    actApplyScript->setEnabled(frame && !frame->IsEmpty());
    actLoadScript->setEnabled(OnScriptPage());
    actSaveData->setEnabled(frame && frame->IsModified());
    // Tested on the trimmed text, so a script that trims to nothing leaves the action disabled.
    actSyntaxCheck->setEnabled(!TrimScript(ScriptText()).text.empty());
    actSaveScript->setEnabled(edtScript->Modified() && OnScriptPage());
    const std::pair<QAction*, DocumentCommand> edits[] = {{actCopy, DocumentCommand::Copy},     {actCut, DocumentCommand::Cut},
                                                      {actDelete, DocumentCommand::Delete}, {actPaste, DocumentCommand::Paste},
                                                      {actSelectAll, DocumentCommand::SelectAll}, {actCopyAsC, DocumentCommand::CopyAsC}};
    for (const auto& [action, command] : edits) action->setEnabled(CanExecute(command));
    for (int i = 0; i < 10; ++i) {
        // Offset 0 is a valid bookmark, hence the test for zero or more.
        const bool set = frame && frame->edtHex->document().Bookmark(i) >= 0;
        toggleBookmarks[i]->setEnabled(frame != nullptr);
        // setChecked does not emit triggered, so refreshing the mark does not run the toggle
        // handler and change the bookmark.
        toggleBookmarks[i]->setChecked(set);
        gotoBookmarks[i]->setEnabled(set);
    }
}

// --- Document commands -----------------------------------------------------------------------

bool AnalyzerWindow::CanExecute(DocumentCommand command) {
    // The page in front decides who answers: the current data editor on the Data page, where no
    // open tab means false, or the script editor below.
    if (!OnScriptPage()) {
        DataEditor* frame = ActiveFrame();
        return frame && frame->CanExecute(command);
    }
    switch (command) {
    case DocumentCommand::Undo: return edtScript->document()->isUndoAvailable();
    case DocumentCommand::Redo: return edtScript->document()->isRedoAvailable();
    case DocumentCommand::Save: return edtScript->Modified();
    case DocumentCommand::Copy: case DocumentCommand::Cut: case DocumentCommand::Delete: return edtScript->SelAvail();
    case DocumentCommand::CopyAsC: return false;
    // Repeating a search needs a search text, which is read from the shared search state.
    case DocumentCommand::FindNext: case DocumentCommand::FindPrev: return !ScriptSearchState::Shared().SearchText.isEmpty();
    // Paste, Select All, Find, Replace, Goto and Save As come here: they are offered without a
    // look at the selection or the undo history.
    default: return true;
    }
}

void AnalyzerWindow::Execute(DocumentCommand command) {
    // Chooses the target by the same page test as CanExecute, but does not call CanExecute itself.
    // On the Data page, printing and preview have methods of their own and the other commands are
    // passed on unchanged.
    if (!OnScriptPage()) {
        DataEditor* frame = ActiveFrame();
        if (!frame) return;
        if (command == DocumentCommand::Print)
            frame->PrintReport();
        else if (command == DocumentCommand::Preview)
            frame->PreviewReport();
        else
            frame->Execute(command);
        return;
    }
    switch (command) {
    case DocumentCommand::Undo: edtScript->undo(); break;
    case DocumentCommand::Redo: edtScript->redo(); break;
    case DocumentCommand::Save: SaveScript(); break;
    case DocumentCommand::SaveAs: SaveScriptAs(); break;
    case DocumentCommand::Copy: edtScript->copy(); break;
    case DocumentCommand::Cut: edtScript->cut(); break;
    // textCursor returns a copy, but its edits act on the document itself; without a selection
    // nothing is removed.
    case DocumentCommand::Delete: edtScript->textCursor().removeSelectedText(); break;
    case DocumentCommand::Paste: edtScript->paste(); break;
    case DocumentCommand::SelectAll: edtScript->selectAll(); break;
    case DocumentCommand::Find: ScriptSearchDialog(false); break;
    case DocumentCommand::Replace: ScriptSearchDialog(true); break;
    // Next and previous differ only in the second argument, which is true for the previous match.
    case DocumentCommand::FindNext: Search(false, false); break;
    case DocumentCommand::FindPrev: Search(false, true); break;
    case DocumentCommand::Goto: GotoLine(); break;
    default: break; // print, preview and copy as C do nothing on the Script page
    }
}

} // namespace bytrelle
