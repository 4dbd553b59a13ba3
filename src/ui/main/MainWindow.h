#pragma once
// The main window: a multiple-document frame of analyzer windows with the main menu, the tool
// bar and the recent files. Document commands go to the active analyzer window. It owns what its
// windows share (settings, highlighter, script search) and shows messages through the user
// interface it is given.
#include "ui/common/ActionTable.h"
#include "ui/common/DocumentCommandTarget.h"
#include "ui/common/SharedResources.h"
#include "ui/main/RecentFiles.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace bytrelle {

class AnalyzerWindow;
class CaretInspector;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    AnalyzerWindow* NewScript();
    void OpenScript(const QString& fileName);
    void AddRecent(const QString& fileName);
    void ApplyOptionsToAll();
    AnalyzerWindow* ActiveChild() const;
    SharedResources& Shared() { return shared_; }
    // Shows the window where the configuration says it was left; maximized the first time.
    void ShowWhereLeft();
    QMdiArea* Area() const { return mdiArea_; }
    // Runs every action's enabled rule, the active child's too (before a menu shows, when
    // another child becomes active).
    void UpdateActions();
    QAction* Action(const QString& name) const;
    // The updater that "Liveupdate" starts: beside the program.
    static QString UpdaterPath();
    // "Printer Setup": the page setup dialog over the session's printer choice.
    void SetUpPrinter();
    // Maximized and minimized children become normal windows again.
    void ShowChildrenNormal();
    QMenu* RecentMenu() const { return recentMenu_; }
    CaretInspector* DataInspector() const { return caretInspector_; }
    // Offers a key to the active child's actions first: the first that bears it runs when it is
    // enabled; a disabled one leaves the key to this window's actions.
    bool OfferShortcut(const QKeySequence& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The main menu and the tool bar are built from a table (MainMenu).
    struct MenuDefinition;
    std::vector<MenuDefinition> MainMenu();
    void CreateMenus();
    void AddMenuLine(QMenu* menu, const ActionRow& line);
    void ListWindowsInMenu();
    // The active child's frame and commands, as the child is now.
    void FollowActiveChild();
    void AskOpenScript();
    void TileVertically();
    void RebuildRecentMenu();
    void OpenRecent(int index);
    void RunCommand(DocumentCommand command);
    void ShowOptions();
    void ShowHelp();
    void StartUpdater();

    SharedResources shared_;
    QMdiArea* mdiArea_;
    CaretInspector* caretInspector_; // follows the active data editor's caret
    QMenu* recentMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    RecentFiles recentFiles_;
    QStringList recentList_;
    ActionTable actions_;
    QKeySequence swallowKey_; // the key press that follows a key a child's action took
};

} // namespace bytrelle
