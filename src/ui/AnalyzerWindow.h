#pragma once
// The analyzer window: one script (page "Script") and its data editors (tabs on page "Data").
// It checks the script, applies it to the active data tab, generates sample data, loads and
// saves scripts and data, and searches the script. Document commands go to the script editor
// on the Script page and to the active data frame on the Data page.
#include "script/Diagnostic.h"
#include "ui/DocumentCommandTarget.h"

#include <QWidget>

#include <vector>

class QAction;
class QFileDialog;
class QMenu;
class QTabWidget;
class QToolBar;

namespace bytrelle {

class DataEditor;
class ScriptEditor;

class AnalyzerWindow : public QWidget, public DocumentCommandTarget {
    Q_OBJECT
public:
    explicit AnalyzerWindow(QWidget* parent = nullptr);
    ~AnalyzerWindow() override;

    // --- DocumentCommandTarget ---------------------------------------------------------------------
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
    // Runs every action's enabled rule (called on an idle timer and before menus show).
    void UpdateActions();
    // The actions that bear shortcut keys, in the order that decides which one takes a key.
    const std::vector<QAction*>& ShortcutActions() const { return shortcutActions_; }
    void ReleaseEditors();

    ScriptEditor* edtScript;
    QTabWidget* pgcView;
    QTabWidget* pgcData;
    QWidget* tsScript;
    QWidget* tsData;
    QMenu* pbHexEditor;
    QFileDialog* dlgOpen;
    QFileDialog* dlgSave;

    QAction* actApplyScript;
    QAction* actLoadScript;
    QAction* actSaveData;
    QAction* actSyntaxCheck;
    QAction* actSaveScript;
    QAction* actLoadData;
    QAction* actCloseData;
    QAction* actNewData;
    QAction* actGenSample;
    QAction* actCopy;
    QAction* actCut;
    QAction* actDelete;
    QAction* actPaste;
    QAction* actSelectAll;
    QAction* actCopyAsC;
    std::vector<QAction*> toggleBookmarks;
    std::vector<QAction*> gotoBookmarks;

signals:
    // A script was saved under a new name: the main window adds it to the recent files.
    void scriptSavedAs(const QString& fileName);
    // The offset format changed from a data editor: every window re-applies its options.
    void optionsChanged();

private:
    void FormCreate();
    void CreateActions();
    void CreateBookmarkActions();
    QAction* AddAction(const QString& name, const QString& category, const QString& caption,
                       const QKeySequence& shortcut = {});
    QString AskOpenName();
    void WriteScript(const QString& fileName);
    void edtScriptDropFiles(const QStringList& files);
    // Shows why the script was rejected and puts the caret where it went wrong.
    void ReportRejection(const Diagnostic& diagnostic);
    bool OnScriptPage() const;

    QString fileName_;
    int nonameCounter_ = 0;
    bool searchFromCaret_ = false;
    std::vector<QAction*> shortcutActions_;
    QToolBar* tlbScript_;
    QToolBar* tlbData_;
    QMenu* pmData_;
    QMenu* pbEditor_;
};

} // namespace bytrelle
