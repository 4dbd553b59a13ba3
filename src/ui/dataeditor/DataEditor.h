#pragma once
// The data editor frame: the bytes of one data stream in a hex editor (hexView_), the fields the
// last "Apply Script" decoded from them in a tree (treeView_), the focused field's values in an
// inspector (inspector_) and its byte range in a status line (statusBar_). It owns the result
// tree manager of its data, runs "Apply Script" and sample generation, loads and saves data
// files and carries out the data-side document commands. Messages go to the user interface it
// is given; the offset format is read from and written to the settings it is given.
//
// The frame decides and forwards; the rules live in small pieces: the data search, goto
// expressions and C source text with the hex document, DataReport, TaskProgress and
// BackgroundScan beside it.
#include "model/NodeStore.h"
#include "script/Diagnostic.h"
#include "hex/DataSearchOptions.h"
#include "ui/main/DocumentCommand.h"

#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;

namespace bytrelle {

class DataSession;
class ResultTreeView;
class InspectorWidget;
class HexView;
class ReportPrinter;
class ResultTree;
class OffsetFormatSettings;
class UserInterface;

class DataEditor : public QWidget {
    Q_OBJECT
public:
    DataEditor(UserInterface& ui, OffsetFormatSettings& offsetFormat, QWidget* parent = nullptr);
    ~DataEditor() override;

    // --- Operations --------------------------------------------------------------------------
    // Decodes the data with the script. An evaluation error is shown here, and the nodes
    // decoded so far stay; a rejected script is left to the caller to show.
    Diagnostic ApplyScript(const std::string& script);
    // Loads a data file (errors raise std::runtime_error; the frame stays as it was).
    void LoadFile(const std::string& fileName);
    // Replaces the data with sample data generated from the script (an evaluation error is
    // shown; the bytes made so far stay).
    void LoadSample(const std::string& script);
    void SetFileName(const std::string& fileName);
    const std::string& FileName() const { return fileName_; }
    // Save asks for a name when there is none; Save as always asks. False when cancelled.
    bool SaveData();
    bool SaveDataAs();
    bool IsEmpty() const;
    bool IsModified() const;
    bool CanExecute(DocumentCommand command) const;
    // Runs the command; a failure is shown in the error box.
    void Execute(DocumentCommand command);
    // Re-reads the configured offset format.
    void ApplyOptions() { ApplyOffsetFormat(); }
    void ApplyOffsetFormat();
    void PrintReport();
    void PreviewReport();
    // The report's lines as printed.
    QStringList BuildReport() const;
    // Destroys the inspector ahead of the frame (program shutdown).
    void ReleaseInspector();
    // The hex editor's context menu (not owned), supplied by the analyzer window.
    void SetHexContextMenu(QMenu* menu);

    // --- Commands (the dialogs come first; the Start... parts run on the kept options) -----
    void FindInData();
    void StartFind();
    void FindNextInData();
    void ReplaceInData();
    void StartReplace();
    void GotoOffset();
    void GotoTo(const QString& expression);
    void CopyAsCSource();
    // The focused node's deletion, after the question.
    void deleteFocusedNode();

    // --- State -------------------------------------------------------------------------------
    FindDataOptions& FindOptions() { return findOptions_; }
    ReplaceDataOptions& ReplaceOptions() { return replaceOptions_; }
    const QString& GotoText() const { return gotoText_; }
    ResultTree& TreeMgr();
    DataSession& Session() { return *session_; }
    QString StatusText() const;
    ReportPrinter& reportPrinter() { return *reportPrinter_; }

    // --- Widgets -----------------------------------------------------------------------------
    HexView* hexView() const { return hexView_; }
    ResultTreeView* treeView() const { return treeView_; }
    // nullptr after ReleaseInspector.
    InspectorWidget* inspector() const { return inspector_; }
    // The result tree's context menu action.
    QAction* deleteAction() const { return deleteAction_; }
    // The offset gutter's menu and its two offset formats.
    QMenu* offsetMenu() const { return offsetMenu_; }
    QAction* hexOffsetsAction() const { return hexOffsetsAction_; }
    QAction* decimalOffsetsAction() const { return decimalOffsetsAction_; }

signals:
    // The tab showing this frame should read this caption (the file's name without folders).
    void captionChanged(const QString& caption);
    // The offset format was switched from the offset popup and saved: every frame of every
    // window should re-apply its options.
    void offsetFormatChanged();

private:
    void focusedNodeChanged(NodeId node);
    // The hex caret moved: the tree focuses the innermost node under the selection.
    void FollowHexSelection();
    // The node's bytes become the hex selection (a node without bytes: the caret goes there).
    void ShowNodeInHex(NodeId node);
    // Runs fn with the link between tree and hex selection held, so neither follows the other.
    template <typename Fn> void HoldingSelectionLink(Fn&& fn);
    void updateDeleteAction();
    void checkCurrentOffsetFormat();
    void chooseOffsetFormat(QAction* chosen);
    void TreeChanged();
    void ShowFieldRanges();
    QString AskSaveName();
    void WriteTo(const std::string& fileName);
    template <typename Fn> void Guarded(Fn&& fn);

    UserInterface& ui_;
    OffsetFormatSettings& offsetFormat_;
    std::string fileName_;
    QString gotoText_;
    FindDataOptions findOptions_;
    ReplaceDataOptions replaceOptions_;
    QLabel* statusPanel_;
    std::unique_ptr<ReportPrinter> reportPrinter_;
    std::unique_ptr<DataSession> session_;
    bool linkHeld_ = false; // the selection link between tree and hex view is busy

    QWidget* leftColumn_;
    QSplitter* columnSplitter_;
    QSplitter* treeSplitter_;
    ResultTreeView* treeView_;
    InspectorWidget* inspector_;
    QStatusBar* statusBar_;
    HexView* hexView_;
    QFileDialog* saveDialog_;
    QMenu* treeMenu_;
    QMenu* offsetMenu_;
    QAction* deleteAction_;
    QAction* hexOffsetsAction_;
    QAction* decimalOffsetsAction_;
};

} // namespace bytrelle
