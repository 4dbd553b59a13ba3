#pragma once
// The analyzer window: one script (page "Script") and its data editors (tabs on page "Data").
// It checks the script, applies it to the active data tab, generates sample data, loads and
// saves scripts and data, and searches the script. Document commands go to the script editor
// on the Script page and to the active data frame on the Data page. What it shares with the
// other windows (messages, settings, highlighter, search state) it is given by the main window.
#include "script/Diagnostic.h"
#include "ui/common/ActionTable.h"
#include "ui/common/DocumentCommandTarget.h"

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QFileDialog;
class QMenu;
class QTabWidget;
class QToolBar;

namespace bytrelle {

class DataEditor;
class DiagnosticPresenter;
class ScriptEditor;
class SharedResources;

class AnalyzerWindow : public QWidget, public DocumentCommandTarget {
    Q_OBJECT
public:
    explicit AnalyzerWindow(SharedResources& shared, QWidget* parent = nullptr);
    ~AnalyzerWindow() override;

    // --- DocumentCommandTarget -------------------------------------------------------------------
    bool CanExecute(DocumentCommand command) override;
    void Execute(DocumentCommand command) override;
    void ApplyOptions() override;

    // --- Operations ------------------------------------------------------------------------------
    void LoadScript(const QString& fileName);
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return fileName_; }
    // The editor's text with CR LF line breaks, as the pipeline receives it.
    std::string ScriptText() const;
    DataEditor* ActiveFrame() const;
    int DataTabCount() const;
    void NewDataTab(const QString& fileName = {});
    void LoadData(const QString& fileName);
    void CloseData();
    void SyntaxCheck();
    void ApplyScript();
    void GenerateSampleData();
    bool SaveScript();
    bool SaveScriptAs();
    void GotoLine();
    void GotoLineNumber(const QString& answer, bool* again);
    void ScriptSearchDialog(bool replace);
    // Searches the shared search text; false (after a beep) when nothing was found.
    bool Search(bool replace, bool backwards);
    // Runs every action's enabled rule, then tells actionsUpdated. It runs when the state the
    // rules read changes (see FollowState), before a menu shows and after an action ran.
    void UpdateActions();
    // The actions that bear shortcut keys, in the order that decides which one takes a key.
    const std::vector<QAction*>& ShortcutActions() const { return shortcutActions_; }
    void ReleaseEditors();

    // --- Unsaved work ------------------------------------------------------------------------
    // What closing the window would lose: its script when modified, then each modified data
    // tab, named like `script "a.ds"` and `data "b.bin"`.
    std::vector<std::string> UnsavedWork() const;
    // Saves all of it; false when a save failed (after its error box) or was cancelled.
    bool SaveUnsavedWork();
    // The next close goes ahead without asking (the main window asked on exit).
    void SkipCloseQuestion() { closeQuestionAsked_ = true; }

    // --- Widgets ---------------------------------------------------------------------------------
    ScriptEditor* scriptEditor() const { return scriptEditor_; }
    // The Script and Data pages, and the data editors' tabs on the Data page.
    QTabWidget* pages() const { return pages_; }
    QWidget* scriptPage() const { return scriptPage_; }
    QWidget* dataPage() const { return dataPage_; }
    QTabWidget* dataTabs() const { return dataTabs_; }
    QAction* applyScriptAction() const { return actions_.Action("applyScript"); }
    QAction* syntaxCheckAction() const { return actions_.Action("syntaxCheck"); }
    QAction* newDataAction() const { return actions_.Action("newData"); }
    // Bookmarks 0 to 9 of the hex editor's menu.
    const std::vector<QAction*>& toggleBookmarkActions() const { return toggleBookmarkActions_; }
    const std::vector<QAction*>& gotoBookmarkActions() const { return gotoBookmarkActions_; }

signals:
    // A script was saved under a new name: the main window adds it to the recent files.
    void scriptSavedAs(const QString& fileName);
    // The offset format changed from a data editor: every window re-applies its options.
    void optionsChanged();
    // The actions' rules ran: the main window's document commands follow.
    void actionsUpdated();

protected:
    // Asks Save / Discard / Cancel when there is unsaved work; Cancel or a failed save keeps
    // the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void finishSetup();
    // Before a data tab's bytes go (closing the tab, loading other data into it): asks
    // Save / Discard / Cancel when they are modified. True when they may go.
    bool MayDiscardData(DataEditor* frame);
    // Saves and reports a failure in the error box; false when it failed or was cancelled.
    bool SaveFrameReporting(DataEditor* frame);
    bool SaveScriptReporting();
    std::string DataItemName(const DataEditor* frame) const;
    void CreateActions();
    void CreateBookmarkActions();
    void FollowState();
    // The active data frame has bookmark 0 to 9.
    bool BookmarkSet(int index) const;
    // A new data tab at the end, wired to this window.
    DataEditor* AddDataTab(const QString& caption);
    QString AskOpenName();
    void WriteScript(const QString& fileName);
    void replaceScriptWithDroppedFile(const QStringList& files);
    // Shows why the script was rejected (DiagnosticPresenter) and puts the caret where it
    // went wrong.
    void ReportRejection(const Diagnostic& diagnostic);
    // Shows the script page with the caret at the diagnostic's position, when it has one.
    void ShowScriptPosition(const Diagnostic& diagnostic);
    // Shows diagnostics; it places the caret on the script page.
    DiagnosticPresenter Presenter();
    bool OnScriptPage() const;

    SharedResources& shared_;
    QString fileName_;
    int nonameCounter_ = 0;
    bool searchFromCaret_ = false;
    bool closeQuestionAsked_ = false;
    bool scriptHasText_ = false; // more than blanks: there is something to check
    ActionTable actions_;
    std::vector<QAction*> shortcutActions_;
    QToolBar* scriptToolBar_;
    QToolBar* dataToolBar_;
    QMenu* dataTabMenu_;
    QMenu* scriptEditorMenu_;

    ScriptEditor* scriptEditor_;
    QTabWidget* pages_;
    QTabWidget* dataTabs_;
    QWidget* scriptPage_;
    QWidget* dataPage_;
    QMenu* hexEditorMenu_;
    QFileDialog* openDialog_;
    QFileDialog* saveDialog_;

    std::vector<QAction*> toggleBookmarkActions_;
    std::vector<QAction*> gotoBookmarkActions_;
};

} // namespace bytrelle
