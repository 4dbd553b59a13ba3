// The analyzer window: creation, actions, data tabs and the document commands.
#include "ui/analyzer/AnalyzerWindow.h"

#include "hex/HexDocument.h"
#include "script/TrimmedScript.h"
#include "ui/analyzer/ScriptEditor.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/hexview/HexView.h"
#include "ui/dialogs/UserInterface.h"
#include "ui/common/SharedResources.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace bytrelle {

AnalyzerWindow::AnalyzerWindow(SharedResources& shared, QWidget* parent) : QWidget(parent), shared_(shared) {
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
    dataTabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    dataLayout->addWidget(dataToolBar_);
    dataLayout->addWidget(dataTabs_);
    pages_->addTab(dataPage_, QStringLiteral("Data"));

    openDialog_ = new QFileDialog(this);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    saveDialog_ = new QFileDialog(this, QString(), QString(), QStringLiteral("Data Script Files (*.ds)"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setDefaultSuffix(QStringLiteral("ds"));

    CreateActions();
    finishSetup();
}

AnalyzerWindow::~AnalyzerWindow() = default;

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
    applyScriptAction_ = AddAction(QStringLiteral("applyScript"), "Data", QStringLiteral("Apply Script"));
    loadScriptAction_ = AddAction(QStringLiteral("loadScript"), "Script", QStringLiteral("Load Script"));
    saveDataAction_ = AddAction(QStringLiteral("saveData"), "Data", QStringLiteral("Save Data"), QKeySequence(Qt::CTRL | Qt::Key_S));
    syntaxCheckAction_ = AddAction(QStringLiteral("syntaxCheck"), "Script", QStringLiteral("Syntax Check"));
    saveScriptAction_ = AddAction(QStringLiteral("saveScript"), "Script", QStringLiteral("Save Script"), QKeySequence(Qt::CTRL | Qt::Key_S));
    loadDataAction_ = AddAction(QStringLiteral("loadData"), "Data", QString());
    loadDataAction_->setToolTip(QStringLiteral("Load Data"));
    loadDataAction_->setIconText(QStringLiteral("Load Data"));
    closeDataAction_ = AddAction(QStringLiteral("closeData"), "Data", QStringLiteral("Close"));
    newDataAction_ = AddAction(QStringLiteral("newData"), "Data", QStringLiteral("New Data Editor"));
    generateSampleAction_ = AddAction(QStringLiteral("generateSample"), "Script", QStringLiteral("Generate Sample Data"));
    copyAction_ = AddAction(QStringLiteral("copy"), "Edit", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    cutAction_ = AddAction(QStringLiteral("cut"), "Edit", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    deleteAction_ = AddAction(QStringLiteral("delete"), "Edit", QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    pasteAction_ = AddAction(QStringLiteral("paste"), "Edit", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    selectAllAction_ = AddAction(QStringLiteral("selectAll"), "Edit", QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    copyAsCAction_ = AddAction(QStringLiteral("copyAsC"), "Edit", QStringLiteral("C Source"));

    connect(applyScriptAction_, &QAction::triggered, this, &AnalyzerWindow::ApplyScript);
    connect(loadScriptAction_, &QAction::triggered, this, [this] {
        const QString name = AskOpenName();
        if (!name.isEmpty()) LoadScript(name);
    });
    connect(saveDataAction_, &QAction::triggered, this, [this] {
        if (DataEditor* frame = ActiveFrame()) SaveFrameReporting(frame);
    });
    connect(syntaxCheckAction_, &QAction::triggered, this, &AnalyzerWindow::SyntaxCheck);
    connect(saveScriptAction_, &QAction::triggered, this, &AnalyzerWindow::SaveScript);
    connect(loadDataAction_, &QAction::triggered, this, [this] {
        const QString name = AskOpenName();
        if (!name.isEmpty()) LoadData(name);
    });
    connect(closeDataAction_, &QAction::triggered, this, &AnalyzerWindow::CloseData);
    connect(newDataAction_, &QAction::triggered, this, [this] { NewDataTab(); });
    connect(generateSampleAction_, &QAction::triggered, this, &AnalyzerWindow::GenerateSampleData);
    const std::pair<QAction*, DocumentCommand> edits[] = {{copyAction_, DocumentCommand::Copy},     {cutAction_, DocumentCommand::Cut},
                                                      {deleteAction_, DocumentCommand::Delete}, {pasteAction_, DocumentCommand::Paste},
                                                      {selectAllAction_, DocumentCommand::SelectAll}, {copyAsCAction_, DocumentCommand::CopyAsC}};
    for (const auto& [action, command] : edits)
        connect(action, &QAction::triggered, this, [this, command = command] { Execute(command); });

    scriptToolBar_->addAction(loadScriptAction_);
    scriptToolBar_->addAction(saveScriptAction_);
    scriptToolBar_->addSeparator();
    scriptToolBar_->addAction(syntaxCheckAction_);
    scriptToolBar_->addAction(generateSampleAction_);
    dataToolBar_->addAction(newDataAction_);
    dataToolBar_->addAction(loadDataAction_);
    dataToolBar_->addAction(saveDataAction_);
    dataToolBar_->addSeparator();
    dataToolBar_->addAction(applyScriptAction_);

    dataTabMenu_ = new QMenu(this);
    dataTabMenu_->setObjectName(QStringLiteral("dataTabMenu"));
    dataTabMenu_->addAction(closeDataAction_);
    dataTabMenu_->addSeparator();
    dataTabMenu_->addAction(newDataAction_);
    connect(dataTabs_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { dataTabMenu_->popup(dataTabs_->mapToGlobal(at)); });

    scriptEditorMenu_ = new QMenu(this);
    scriptEditorMenu_->setObjectName(QStringLiteral("scriptEditorMenu"));
    for (QAction* action : {cutAction_, copyAction_, pasteAction_, deleteAction_}) scriptEditorMenu_->addAction(action);
    scriptEditorMenu_->addSeparator();
    scriptEditorMenu_->addAction(selectAllAction_);
    scriptEditor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scriptEditor_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateActions();
        scriptEditorMenu_->popup(scriptEditor_->mapToGlobal(at));
    });
    connect(scriptEditor_, &ScriptEditor::filesDropped, this, &AnalyzerWindow::replaceScriptWithDroppedFile);

    hexEditorMenu_ = new QMenu(this);
    hexEditorMenu_->setObjectName(QStringLiteral("hexEditorMenu"));
    hexEditorMenu_->addAction(cutAction_);
    hexEditorMenu_->addAction(copyAction_);
    hexEditorMenu_->addMenu(QStringLiteral("Copy as"))->addAction(copyAsCAction_);
    hexEditorMenu_->addAction(pasteAction_);
    hexEditorMenu_->addAction(deleteAction_);
    hexEditorMenu_->addSeparator();
    hexEditorMenu_->addAction(selectAllAction_);
    hexEditorMenu_->addSeparator();
    connect(hexEditorMenu_, &QMenu::aboutToShow, this, &AnalyzerWindow::UpdateActions);
}

void AnalyzerWindow::CreateBookmarkActions() {
    QMenu* toggle = hexEditorMenu_->addMenu(QStringLiteral("Toggle Bookmarks"));
    toggle->setObjectName(QStringLiteral("toggleBookmarksMenu"));
    QMenu* jump = hexEditorMenu_->addMenu(QStringLiteral("Goto Bookmarks"));
    jump->setObjectName(QStringLiteral("gotoBookmarksMenu"));
    for (int i = 0; i < 10; ++i) {
        const QString caption = QStringLiteral("Bookmark %1").arg(i);
        QAction* flip = AddAction(QStringLiteral("toggleBookmark%1").arg(i), "Bookmark", caption);
        flip->setCheckable(true);
        flip->setData(i);
        connect(flip, &QAction::triggered, this, [this, i] {
            DataEditor* frame = ActiveFrame();
            if (!frame) return;
            HexDocument& document = frame->hexView()->document();
            if (document.Bookmark(i) < 0)
                document.SetBookmark(i, document.CaretOffset());
            else
                document.ClearBookmark(i);
            frame->hexView()->viewport()->update();
            UpdateActions();
        });
        toggle->addAction(flip);
        toggleBookmarkActions_.push_back(flip);
        QAction* go = AddAction(QStringLiteral("gotoBookmark%1").arg(i), "Bookmark", caption);
        go->setData(i);
        connect(go, &QAction::triggered, this, [this, i] {
            if (DataEditor* frame = ActiveFrame()) frame->hexView()->document().GotoBookmark(i);
        });
        jump->addAction(go);
        gotoBookmarkActions_.push_back(go);
    }
}

void AnalyzerWindow::finishSetup() {
    pages_->setCurrentWidget(scriptPage_);
    scriptEditor_->SetHighlighter(shared_.Highlighter());
    nonameCounter_ = 0;
    ApplyOptions();
    CreateBookmarkActions();
    NewDataTab();
    UpdateActions();
}

bool AnalyzerWindow::OnScriptPage() const { return pages_->currentWidget() == scriptPage_; }

DataEditor* AnalyzerWindow::ActiveFrame() const {
    return qobject_cast<DataEditor*>(dataTabs_->currentWidget());
}

int AnalyzerWindow::DataTabCount() const { return dataTabs_->count(); }

QString AnalyzerWindow::AskOpenName() {
    if (openDialog_->exec() != QDialog::Accepted || openDialog_->selectedFiles().isEmpty()) return {};
    return openDialog_->selectedFiles().first();
}

DataEditor* AnalyzerWindow::AddDataTab(const QString& caption) {
    auto* frame = new DataEditor(shared_.Ui(), shared_.OffsetFormat(), dataTabs_);
    frame->SetPageChoice(&shared_.Pages());
    frame->SetHexContextMenu(hexEditorMenu_);
    dataTabs_->addTab(frame, caption);
    connect(frame, &DataEditor::captionChanged, this, [this, frame](const QString& text) {
        dataTabs_->setTabText(dataTabs_->indexOf(frame), text);
    });
    connect(frame, &DataEditor::offsetFormatChanged, this, &AnalyzerWindow::optionsChanged);
    frame->RestorePanes(shared_.Settings().WindowLayout);
    connect(frame, &DataEditor::panesMoved, this,
            [this, frame] { frame->SavePanes(shared_.Settings().WindowLayout); });
    return frame;
}

void AnalyzerWindow::NewDataTab(const QString& fileName) {
    const int index = dataTabs_->count();
    DataEditor* frame = AddDataTab(QString());
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        frame->LoadFile(fileName.toStdString());
    else
        dataTabs_->setTabText(index, QStringLiteral("Noname%1").arg(++nonameCounter_));
    dataTabs_->setCurrentIndex(index);
}

void AnalyzerWindow::LoadData(const QString& fileName) {
    DataEditor* frame = ActiveFrame();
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
    dataTabs_->removeTab(dataTabs_->indexOf(frame));
    delete frame;
}

// --- Unsaved work ----------------------------------------------------------------------------

std::string AnalyzerWindow::DataItemName(const DataEditor* frame) const {
    return "data \"" + dataTabs_->tabText(dataTabs_->indexOf(frame)).toStdString() + "\"";
}

std::vector<std::string> AnalyzerWindow::UnsavedWork() const {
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
    switch (shared_.Ui().AskToSave(SaveChangesQuestion({DataItemName(frame)}))) {
    case SaveChoice::Save: return SaveFrameReporting(frame);
    case SaveChoice::Discard: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}

void AnalyzerWindow::closeEvent(QCloseEvent* event) {
    const std::vector<std::string> unsaved = closeQuestionAsked_ ? std::vector<std::string>{} : UnsavedWork();
    bool mayClose = true;
    if (!unsaved.empty()) {
        switch (shared_.Ui().AskToSave(SaveChangesQuestion(unsaved))) {
        case SaveChoice::Save: mayClose = SaveUnsavedWork(); break;
        case SaveChoice::Discard: break;
        case SaveChoice::Cancel: mayClose = false; break;
        }
    }
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void AnalyzerWindow::ReleaseEditors() {
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i))) frame->ReleaseInspector();
}

void AnalyzerWindow::ApplyOptions() {
    const ScriptEditorSettings& options = shared_.Settings().ScriptEditorOptions;
    scriptEditor_->SetEditorFont(options.FontName, options.FontSize);
    for (int i = 0; i < dataTabs_->count(); ++i)
        if (auto* frame = qobject_cast<DataEditor*>(dataTabs_->widget(i))) frame->ApplyOffsetFormat();
}

// --- Enabled rules ---------------------------------------------------------------------------

void AnalyzerWindow::UpdateActions() {
    DataEditor* frame = ActiveFrame();
    applyScriptAction_->setEnabled(frame && frame->CanApplyScript());
    loadScriptAction_->setEnabled(OnScriptPage());
    saveDataAction_->setEnabled(frame && frame->IsModified());
    syntaxCheckAction_->setEnabled(!TrimScript(ScriptText()).text.empty());
    saveScriptAction_->setEnabled(scriptEditor_->Modified() && OnScriptPage());
    const std::pair<QAction*, DocumentCommand> edits[] = {{copyAction_, DocumentCommand::Copy},     {cutAction_, DocumentCommand::Cut},
                                                      {deleteAction_, DocumentCommand::Delete}, {pasteAction_, DocumentCommand::Paste},
                                                      {selectAllAction_, DocumentCommand::SelectAll}, {copyAsCAction_, DocumentCommand::CopyAsC}};
    for (const auto& [action, command] : edits) action->setEnabled(CanExecute(command));
    for (int i = 0; i < 10; ++i) {
        const bool set = frame && frame->hexView()->document().Bookmark(i) >= 0;
        toggleBookmarkActions_[i]->setEnabled(frame != nullptr);
        toggleBookmarkActions_[i]->setChecked(set);
        gotoBookmarkActions_[i]->setEnabled(set);
    }
}

// --- Document commands -----------------------------------------------------------------------

bool AnalyzerWindow::CanExecute(DocumentCommand command) {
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
    case DocumentCommand::FindNext: case DocumentCommand::FindPrev: return !shared_.ScriptSearch().SearchText.isEmpty();
    default: return true;
    }
}

void AnalyzerWindow::Execute(DocumentCommand command) {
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
    case DocumentCommand::Undo: scriptEditor_->undo(); break;
    case DocumentCommand::Redo: scriptEditor_->redo(); break;
    case DocumentCommand::Save: SaveScript(); break;
    case DocumentCommand::SaveAs: SaveScriptAs(); break;
    case DocumentCommand::Copy: scriptEditor_->copy(); break;
    case DocumentCommand::Cut: scriptEditor_->cut(); break;
    case DocumentCommand::Delete: scriptEditor_->textCursor().removeSelectedText(); break;
    case DocumentCommand::Paste: scriptEditor_->paste(); break;
    case DocumentCommand::SelectAll: scriptEditor_->selectAll(); break;
    case DocumentCommand::Find: ScriptSearchDialog(false); break;
    case DocumentCommand::Replace: ScriptSearchDialog(true); break;
    case DocumentCommand::FindNext: Search(false, false); break;
    case DocumentCommand::FindPrev: Search(false, true); break;
    case DocumentCommand::Goto: GotoLine(); break;
    default: break; // print, preview and copy as C do nothing on the Script page
    }
}

} // namespace bytrelle
