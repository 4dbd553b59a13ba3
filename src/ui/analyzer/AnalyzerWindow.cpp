// The analyzer window: creation, actions, data tabs and the document commands.
#include "ui/analyzer/AnalyzerWindow.h"

#include "script/TrimmedScript.h"
#include "session/DataSession.h"
#include "ui/analyzer/ScriptEditor.h"
#include "ui/common/SharedResources.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/common/UserInterface.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace bytrelle {

// The two callbacks serve the rows of CreateActions that name a command instead of a handler:
// their rule and their effect come from CanExecute and Execute, which pick the script editor or
// the data frame by the page shown.
AnalyzerWindow::AnalyzerWindow(SharedResources& shared, QWidget* parent)
    : QWidget(parent), shared_(shared),
      actions_(this, {.canExecute = [this](DocumentCommand command) { return CanExecute(command); },
                      .execute = [this](DocumentCommand command) { Execute(command); }}) {
    // An accepted close also deletes the window, so it has to live on the heap and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bytrelle"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_);

    scriptPage_ = new QWidget(pages_);
    scriptPage_->setObjectName(QStringLiteral("scriptPage"));
    auto* scriptLayout = new QVBoxLayout(scriptPage_);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptToolBar_ = new QToolBar(scriptPage_);
    scriptToolBar_->setObjectName(QStringLiteral("scriptToolBar"));
    scriptEditor_ = new ScriptEditor(scriptPage_);
    scriptLayout->addWidget(scriptToolBar_);
    scriptLayout->addWidget(scriptEditor_);
    pages_->addTab(scriptPage_, QStringLiteral("Script"));

    dataPage_ = new QWidget(pages_);
    dataPage_->setObjectName(QStringLiteral("dataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage_);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataToolBar_ = new QToolBar(dataPage_);
    dataToolBar_->setObjectName(QStringLiteral("dataToolBar"));
    dataTabs_ = new QTabWidget(dataPage_);
    dataTabs_->setObjectName(QStringLiteral("dataTabs"));
    // With this policy the tab widget emits customContextMenuRequested, which CreateActions
    // connects to the tab menu.
    dataTabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    dataLayout->addWidget(dataToolBar_);
    dataLayout->addWidget(dataTabs_);
    pages_->addTab(dataPage_, QStringLiteral("Data"));

    openDialog_ = new QFileDialog(this);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    saveDialog_ = new QFileDialog(this, QString(), QString(), QStringLiteral("Data Script Files (*.ds)"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setDefaultSuffix(QStringLiteral("ds"));

    // Runs after the widgets exist, because it fills both toolbars and connects to the data tabs
    // and the script editor. finishSetup comes last, as it extends the hex editor menu made here.
    CreateActions();
    finishSetup();
}

// Children going with the window (tabs, focus) must not run the rules of actions already gone.
AnalyzerWindow::~AnalyzerWindow() {
    // Members such as actions_ are destroyed before the QWidget base deletes the children, and a
    // tab widget losing its pages still emits currentChanged, which would run UpdateActions. The
    // lambda connections are cut as well, since they were made with this window as their context.
    // The document is listed by itself because it is a sender apart from its editor.
    for (QObject* sender : std::initializer_list<QObject*>{pages_, dataTabs_, scriptEditor_, scriptEditor_->document()})
        disconnect(sender, nullptr, this, nullptr);
    // Each data frame sends its own signals (caption, state, panes), so each has to be cut off
    // separately.
    for (int i = 0; i < dataTabs_->count(); ++i)
        disconnect(dataTabs_->widget(i), nullptr, this, nullptr);
}

namespace {

// Whether the script holds more than blanks and control characters, read a line at a time
// without a copy of the whole text.
bool HasScriptText(const QTextDocument& document) {
    // Stops at the first line with something left after trimming: a text of "  ", "x" ends at the
    // second block, and only a blank script is walked to its end.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (!TrimScript(block.text().toStdString()).text.empty()) return true;
    return false;
}

} // namespace

// The window's actions, in the order that decides which one takes a shortcut key.
void AnalyzerWindow::CreateActions() {
    using Key = QKeySequence;
    using Command = DocumentCommand;
    // Rows give either a handler or a command. The rules run on every UpdateActions, so they
    // should stay cheap and must cope with there being no data tab, hence the test of
    // ActiveFrame() before each use of it.
    const ActionRow rows[] = {
        {.name = "applyScript", .caption = "Apply Script", .handler = [this] { ApplyScript(); },
         .enabledWhen = [this] { return ActiveFrame() && ActiveFrame()->CanApplyScript(); }},
        {.name = "loadScript", .caption = "Load Script", .handler = [this] {
             // A cancelled dialog gives an empty name, and the script stays as it is.
             const QString name = AskOpenName();
             if (!name.isEmpty()) LoadScript(name);
         }, .enabledWhen = [this] { return OnScriptPage(); }},
        {.name = "saveData", .caption = "Save Data", .shortcut = Key(Qt::CTRL | Qt::Key_S), .handler = [this] {
             if (DataEditor* frame = ActiveFrame()) SaveFrameReporting(frame);
         }, .enabledWhen = [this] { return ActiveFrame() && ActiveFrame()->IsModified(); }},
        {.name = "syntaxCheck", .caption = "Syntax Check", .handler = [this] { SyntaxCheck(); },
         .enabledWhen = [this] { return scriptHasText_; }},
        {.name = "saveScript", .caption = "Save Script", .shortcut = Key(Qt::CTRL | Qt::Key_S),
         .handler = [this] { SaveScript(); },
         .enabledWhen = [this] { return scriptEditor_->Modified() && OnScriptPage(); }},
        {.name = "loadData", .hint = "Load Data", .handler = [this] {
             const QString name = AskOpenName();
             if (!name.isEmpty()) LoadData(name);
         }},
        {.name = "closeData", .caption = "Close", .handler = [this] { CloseData(); }},
        {.name = "newData", .caption = "New Data Editor", .handler = [this] { NewDataTab(); }},
        {.name = "generateSample", .caption = "Generate Sample Data", .handler = [this] { GenerateSampleData(); }},
        {.name = "copy", .caption = "Copy", .shortcut = Key(Qt::CTRL | Qt::Key_C), .command = Command::Copy},
        {.name = "cut", .caption = "Cut", .shortcut = Key(Qt::CTRL | Qt::Key_X), .command = Command::Cut},
        {.name = "delete", .caption = "Delete", .shortcut = Key(Qt::CTRL | Qt::Key_Delete), .command = Command::Delete},
        {.name = "paste", .caption = "Paste", .shortcut = Key(Qt::CTRL | Qt::Key_V), .command = Command::Paste},
        {.name = "selectAll", .caption = "Select All", .shortcut = Key(Qt::CTRL | Qt::Key_A), .command = Command::SelectAll},
        {.name = "copyAsC", .caption = "C Source", .command = Command::CopyAsC},
    };
    for (const ActionRow& row : rows) {
        QAction* action = actions_.Add(row);
        // Seven rows get past this test: saveData and saveScript, both on Ctrl+S, then copy, cut,
        // delete, paste and selectAll. With Qt's default window-wide context two enabled actions
        // on the same key would be ambiguous and neither would trigger, so the context is narrowed
        // and the choice is left to the order of this list.
        if (row.shortcut.isEmpty()) continue;
        // The main window offers keys to these actions first, in this order (ShortcutActions).
        action->setShortcutContext(Qt::WidgetShortcut);
        shortcutActions_.push_back(action);
    }

    actions_.Place(scriptToolBar_, {"loadScript", "saveScript", "", "syntaxCheck", "generateSample"});
    actions_.Place(dataToolBar_, {"newData", "loadData", "saveData", "", "applyScript"});

    dataTabMenu_ = new QMenu(this);
    dataTabMenu_->setObjectName(QStringLiteral("dataTabMenu"));
    actions_.Place(dataTabMenu_, {"closeData", "", "newData"});
    // The signal gives the point in the tab widget's own coordinates while popup wants screen
    // coordinates, hence the mapping.
    connect(dataTabs_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { dataTabMenu_->popup(dataTabs_->mapToGlobal(at)); });

    scriptEditorMenu_ = new QMenu(this);
    scriptEditorMenu_->setObjectName(QStringLiteral("scriptEditorMenu"));
    actions_.Place(scriptEditorMenu_, {"cut", "copy", "paste", "delete", "", "selectAll"});
    scriptEditor_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The rules run before the menu opens, so that its entries show the state of this moment.
    connect(scriptEditor_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateActions();
        scriptEditorMenu_->popup(scriptEditor_->mapToGlobal(at));
    });
    connect(scriptEditor_, &ScriptEditor::filesDropped, this, &AnalyzerWindow::replaceScriptWithDroppedFile);

    // One menu serves all data tabs: AddDataTab hands it to each frame, and its actions find their
    // target through ActiveFrame() when they run. CreateBookmarkActions appends the bookmark
    // submenus later.
    hexEditorMenu_ = new QMenu(this);
    hexEditorMenu_->setObjectName(QStringLiteral("hexEditorMenu"));
    actions_.Place(hexEditorMenu_, {"cut", "copy"});
    // The entries are placed in two calls so that this submenu lands between copy and paste.
    hexEditorMenu_->addMenu(QStringLiteral("Copy as"))->addAction(actions_.Action("copyAsC"));
    actions_.Place(hexEditorMenu_, {"paste", "delete", "", "selectAll", ""});
    // The data frames are given this menu to show, so the rules hang on the menu itself and not on
    // a request handler in this window.
    connect(hexEditorMenu_, &QMenu::aboutToShow, this, &AnalyzerWindow::UpdateActions);
}

bool AnalyzerWindow::BookmarkSet(int index) const {
    const DataEditor* frame = ActiveFrame();
    // Position 0 is a valid bookmark, so only a negative value means that it is not set.
    return frame && frame->Session().Document().Bookmark(index) >= 0;
}

// Needs hexEditorMenu_, so it must follow CreateActions. Each index from 0 to 9 gets a pair of
// actions named by number, such as toggleBookmark3 and gotoBookmark3. Toggling needs only a data
// tab, jumping needs the bookmark to be set.
void AnalyzerWindow::CreateBookmarkActions() {
    QMenu* toggle = hexEditorMenu_->addMenu(QStringLiteral("Toggle Bookmarks"));
    toggle->setObjectName(QStringLiteral("toggleBookmarksMenu"));
    QMenu* jump = hexEditorMenu_->addMenu(QStringLiteral("Goto Bookmarks"));
    jump->setObjectName(QStringLiteral("gotoBookmarksMenu"));
    for (int i = 0; i < 10; ++i) {
        const QString caption = QStringLiteral("Bookmark %1").arg(i);
        // The index is captured by value, since the loop variable is gone when the action fires;
        // the frame is looked up only then, so the action follows the tab that is active at that
        // time.
        QAction* flip = actions_.Add({.name = QStringLiteral("toggleBookmark%1").arg(i), .caption = caption,
                                      .handler = [this, i] {
                                          if (DataEditor* frame = ActiveFrame()) frame->ToggleBookmark(i);
                                      },
                                      .enabledWhen = [this] { return ActiveFrame() != nullptr; },
                                      .checkedWhen = [this, i] { return BookmarkSet(i); }});
        flip->setData(i);
        toggle->addAction(flip);
        toggleBookmarkActions_.push_back(flip);
        QAction* go = actions_.Add({.name = QStringLiteral("gotoBookmark%1").arg(i), .caption = caption,
                                    .handler = [this, i] {
                                        if (DataEditor* frame = ActiveFrame()) frame->Session().Document().GotoBookmark(i);
                                    },
                                    .enabledWhen = [this, i] { return BookmarkSet(i); }});
        go->setData(i);
        jump->addAction(go);
        gotoBookmarkActions_.push_back(go);
    }
}

// The actions follow the state their rules read: the page and data tab shown, the script's
// text, modification, undo steps and selection, and whatever the active data frame reports.
void AnalyzerWindow::FollowState() {
    // A page change matters to the rules because OnScriptPage() decides whether commands are
    // judged by the script editor or by the data frame.
    connect(pages_, &QTabWidget::currentChanged, this, &AnalyzerWindow::UpdateActions);
    connect(dataTabs_, &QTabWidget::currentChanged, this, &AnalyzerWindow::UpdateActions);
    QTextDocument* script = scriptEditor_->document();
    // The answer is cached here because the syntaxCheck rule runs far more often than the text
    // changes. It has to be stored before UpdateActions, which reads it.
    connect(script, &QTextDocument::contentsChanged, this, [this, script] {
        scriptHasText_ = HasScriptText(*script);
        UpdateActions();
    });
    // These three signals share one signature with a bool argument, which lets them stand in one
    // list; UpdateActions takes no argument, so Qt drops the bool.
    for (auto signal : {&QTextDocument::modificationChanged, &QTextDocument::undoAvailable,
                        &QTextDocument::redoAvailable})
        connect(script, signal, this, &AnalyzerWindow::UpdateActions);
    connect(scriptEditor_, &QPlainTextEdit::copyAvailable, this, &AnalyzerWindow::UpdateActions);
}

// The order counts. The page is chosen before FollowState connects its signals, the counter is
// reset before the first tab takes a number, giving "Noname1", and FollowState precedes NewDataTab
// so that the new tab is noticed. The closing UpdateActions sets the starting state of every
// action.
void AnalyzerWindow::finishSetup() {
    pages_->setCurrentWidget(scriptPage_);
    scriptEditor_->SetHighlighter(shared_.Highlighter());
    nonameCounter_ = 0;
    ApplyOptions();
    CreateBookmarkActions();
    FollowState();
    NewDataTab();
    UpdateActions();
}

bool AnalyzerWindow::OnScriptPage() const { return pages_->currentWidget() == scriptPage_; }

// Null when there is no data tab. The page shown plays no part: a data tab is still active while
// the Script page is in front, which is what lets a script be applied from there.
DataEditor* AnalyzerWindow::ActiveFrame() const {
    return qobject_cast<DataEditor*>(dataTabs_->currentWidget());
}

int AnalyzerWindow::DataTabCount() const { return dataTabs_->count(); }

// Returns an empty string when the dialog is cancelled, and callers take that as "do nothing".
QString AnalyzerWindow::AskOpenName() {
    if (openDialog_->exec() != QDialog::Accepted || openDialog_->selectedFiles().isEmpty()) return {};
    return openDialog_->selectedFiles().first();
}

// Only adds and wires the frame; making it current and filling it is left to the caller. The tab
// widget becomes the frame's parent.
DataEditor* AnalyzerWindow::AddDataTab(const QString& caption) {
    auto* frame = new DataEditor(shared_.Ui(), shared_.OffsetFormat(), dataTabs_);
    frame->SetPageChoice(&shared_.Pages());
    frame->SetHexContextMenu(hexEditorMenu_);
    dataTabs_->addTab(frame, caption);
    // The index is looked up at each signal and not captured, because closing a tab to the left
    // shifts it.
    connect(frame, &DataEditor::captionChanged, this, [this, frame](const QString& text) {
        dataTabs_->setTabText(dataTabs_->indexOf(frame), text);
    });
    connect(frame, &DataEditor::offsetFormatChanged, this, &AnalyzerWindow::optionsChanged);
    // The rules read the active frame only, so changes in tabs behind it need no update; switching
    // to such a tab runs the rules anyway.
    connect(frame, &DataEditor::stateChanged, this, [this, frame] {
        if (frame == ActiveFrame()) UpdateActions();
    });
    // Restored before panesMoved is connected, so that putting the panes in place is not written
    // straight back into the settings.
    frame->RestorePanes(shared_.Settings().WindowLayout);
    connect(frame, &DataEditor::panesMoved, this,
            [this, frame] { frame->SavePanes(shared_.Settings().WindowLayout); });
    return frame;
}

void AnalyzerWindow::NewDataTab(const QString& fileName) {
    // The count before the insertion is the index of the new tab: with two tabs open it is 2.
    const int index = dataTabs_->count();
    DataEditor* frame = AddDataTab(QString());
    // Without a name, or with one that does not exist, the tab stays empty and takes the next
    // number. Numbers are not given out again: after Noname2 is closed the next one is Noname3.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        frame->LoadFile(fileName.toStdString());
    else
        dataTabs_->setTabText(index, QStringLiteral("Noname%1").arg(++nonameCounter_));
    dataTabs_->setCurrentIndex(index);
}

void AnalyzerWindow::LoadData(const QString& fileName) {
    DataEditor* frame = ActiveFrame();
    // An empty tab is reused, otherwise the file gets a new tab. Reuse asks first all the same,
    // because the question depends on IsModified() and not on the size; after Cancel nothing is
    // loaded.
    if (frame && frame->IsEmpty()) {
        if (MayDiscardData(frame))
            frame->LoadFile(fileName.toStdString());
    } else {
        NewDataTab(fileName);
    }
}

void AnalyzerWindow::CloseData() {
    DataEditor* frame = ActiveFrame();
    if (frame == nullptr || !MayDiscardData(frame))
        return;
    // removeTab takes the page out without deleting it, so the delete below is needed. Removing it
    // first means that the rules run by currentChanged no longer find this frame.
    dataTabs_->removeTab(dataTabs_->indexOf(frame));
    delete frame;
}

// --- Unsaved work ----------------------------------------------------------------------------

std::string AnalyzerWindow::DataItemName(const DataEditor* frame) const {
    return "data \"" + dataTabs_->tabText(dataTabs_->indexOf(frame)).toStdString() + "\"";
}

std::vector<std::string> AnalyzerWindow::UnsavedWork() const {
    // The script comes first and the tabs follow from left to right, the same order in which
    // SaveUnsavedWork saves. A script without a file is listed as script "Noname".
    std::vector<std::string> items;
    if (scriptEditor_->Modified()) {
        const QString name = fileName_.isEmpty() ? QStringLiteral("Noname") : QFileInfo(fileName_).fileName();
        items.push_back("script \"" + name.toStdString() + "\"");
    }
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i)); frame && frame->IsModified())
            items.push_back(DataItemName(frame));
    return items;
}

bool AnalyzerWindow::SaveScriptReporting() {
    // SaveScript reports a cancelled dialog by false but a failed write by an exception; both end
    // as false here, so a caller that is about to close or discard stops in either case.
    try {
        return SaveScript();
    } catch (const std::exception& e) {
        shared_.Ui().ShowError(e.what());
        return false;
    }
}

bool AnalyzerWindow::SaveFrameReporting(DataEditor* frame) {
    try {
        return frame->SaveData();
    } catch (const std::exception& e) {
        shared_.Ui().ShowError(e.what());
        return false;
    }
}

bool AnalyzerWindow::SaveUnsavedWork() {
    // Stops at the first item that fails or is cancelled. What was saved before it stays saved;
    // for instance the script is on disk even if the first data tab then fails.
    if (scriptEditor_->Modified() && !SaveScriptReporting())
        return false;
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i)); frame && frame->IsModified())
            if (!SaveFrameReporting(frame))
                return false;
    return true;
}

bool AnalyzerWindow::MayDiscardData(DataEditor* frame) {
    if (!frame->IsModified())
        return true;
    // Save allows the discard only if the save succeeded. Cancel leaves the switch and reaches the
    // final false, as would a value without a case.
    switch (shared_.Ui().AskToSave(SaveChangesQuestion({DataItemName(frame)}))) {
    case SaveChoice::Save: return SaveFrameReporting(frame);
    case SaveChoice::Discard: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}

void AnalyzerWindow::closeEvent(QCloseEvent* event) {
    // After SkipCloseQuestion the list is left empty, which skips the question and lets the close
    // go ahead even with modified work.
    const std::vector<std::string> unsaved = closeQuestionAsked_ ? std::vector<std::string>{} : UnsavedWork();
    bool mayClose = true;
    if (!unsaved.empty()) {
        switch (shared_.Ui().AskToSave(SaveChangesQuestion(unsaved))) {
        case SaveChoice::Save: mayClose = SaveUnsavedWork(); break;
        case SaveChoice::Discard: break;
        case SaveChoice::Cancel: mayClose = false; break;
        }
    }
    // Accepting also deletes the window through WA_DeleteOnClose; ignoring keeps it open with its
    // contents.
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void AnalyzerWindow::ReleaseEditors() {
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i))) frame->ReleaseInspector();
}

// Also called from finishSetup, when there are no data tabs yet and only the script font is set.
// The settings are read afresh on each call.
void AnalyzerWindow::ApplyOptions() {
    const ScriptEditorSettings& options = shared_.Settings().ScriptEditorOptions;
    scriptEditor_->SetEditorFont(options.FontName, options.FontSize);
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i))) frame->ApplyOffsetFormat();
}

// --- Enabled rules ---------------------------------------------------------------------------

void AnalyzerWindow::UpdateActions() {
    // The signal goes out after the rules have run, so that listeners read the new enabled and
    // checked states.
    actions_.Update();
    emit actionsUpdated();
}

// --- Document commands -----------------------------------------------------------------------

bool AnalyzerWindow::CanExecute(DocumentCommand command) {
    // Off the Script page the active frame decides, and without a frame every command is disabled.
    if (!OnScriptPage()) {
        DataEditor* frame = ActiveFrame();
        return frame && frame->CanExecute(command);
    }
    switch (command) {
    case DocumentCommand::Undo: return scriptEditor_->document()->isUndoAvailable();
    case DocumentCommand::Redo: return scriptEditor_->document()->isRedoAvailable();
    case DocumentCommand::Save: return scriptEditor_->Modified();
    case DocumentCommand::Copy: case DocumentCommand::Cut: case DocumentCommand::Delete: return scriptEditor_->SelAvail();
    case DocumentCommand::CopyAsC: return false;
    case DocumentCommand::Print: case DocumentCommand::Preview: return false; // reports are of data
    // Repeating a search needs a text from an earlier one. That text is shared, so a search made
    // in another window enables these too.
    case DocumentCommand::FindNext: case DocumentCommand::FindPrev: return !shared_.ScriptSearch().SearchText.isEmpty();
    // Covers SaveAs, Paste, SelectAll, Find, Replace and Goto. A command newly added to the
    // enumeration is enabled on the Script page unless it gets its own case above.
    default: return true;
    }
}

void AnalyzerWindow::Execute(DocumentCommand command) {
    // Routes by the same test as CanExecute, so the two must be changed together; Execute itself
    // does not ask whether the command is enabled.
    if (!OnScriptPage()) {
        if (DataEditor* frame = ActiveFrame()) frame->Execute(command);
        return;
    }
    switch (command) {
    case DocumentCommand::Undo: scriptEditor_->undo(); break;
    case DocumentCommand::Redo: scriptEditor_->redo(); break;
    case DocumentCommand::Save: SaveScript(); break;
    case DocumentCommand::SaveAs: SaveScriptAs(); break;
    case DocumentCommand::Copy: scriptEditor_->copy(); break;
    case DocumentCommand::Cut: scriptEditor_->cut(); break;
    // textCursor() returns a copy, but removing through it edits the document itself, so the
    // cursor need not be set back.
    case DocumentCommand::Delete: scriptEditor_->textCursor().removeSelectedText(); break;
    case DocumentCommand::Paste: scriptEditor_->paste(); break;
    case DocumentCommand::SelectAll: scriptEditor_->selectAll(); break;
    case DocumentCommand::Find: ScriptSearchDialog(false); break;
    case DocumentCommand::Replace: ScriptSearchDialog(true); break;
    // The second argument is the direction. It is fixed by the command, so FindNext goes forward
    // even when the last dialog search went backwards.
    case DocumentCommand::FindNext: Search(false, false); break;
    case DocumentCommand::FindPrev: Search(false, true); break;
    case DocumentCommand::Goto: GotoLine(); break;
    default: break; // print, preview and copy as C do nothing on the Script page
    }
}

} // namespace bytrelle
