/*
 * Runs the main window: script windows live as children in an MDI area, and the menus and tool bar
 * act on the active one. MainMenu describes the menus as rows, CreateMenus turns them into
 * actions, and rows with a document command reach the child through RunCommand. State flows back
 * through UpdateActions, which refreshes the child, and FollowActiveChild, which points the
 * inspector at the child's frame and updates the actions. An event filter on the whole application
 * lets the child's own shortcuts go before the window's.
 */
#include "ui/main/MainWindow.h"

#include "ui/common/UserInterface.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/common/Configuration.h"
#include "ui/dataeditor/CaretInspector.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/main/AboutDialog.h"
#include "ui/main/ManualLocation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QToolBar>
#include <QUrl>

#include <string>
#include <string_view>
#include <vector>

// The bundled icons live in the workbench's static library: they are registered by hand, once
// per main window (again is harmless), outside any namespace as the macro requires.
static void RegisterBundledIcons() { Q_INIT_RESOURCE(icons); }

namespace bytrelle {

// The order in the body matters: ActiveChild uses mdiArea_, CreateMenus takes the inspector's
// toggle action, and RebuildRecentMenu needs the recent menu and the liveUpdate action that
// CreateMenus makes. The lambdas given to actions_ look up the active child at each call, so they
// stay right when it changes.
MainWindow::MainWindow(UserInterface& ui, QWidget* parent)
    : QMainWindow(parent), shared_(ui),
      actions_(this, {.canExecute = [this](DocumentCommand command) {
                          AnalyzerWindow* child = ActiveChild();
                          return child && child->CanExecute(command);
                      },
                      .execute = [this](DocumentCommand command) { RunCommand(command); }}) {
    RegisterBundledIcons();
    setWindowTitle(QStringLiteral("Bytrelle"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/bytrelle.svg")));
    setFont(QFont(QStringLiteral("Tahoma")));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    caretInspector_ = new CaretInspector(shared_.Ui(), shared_.Settings().DataInspectorOptions, this);
    addDockWidget(Qt::RightDockWidgetArea, caretInspector_);
    CreateMenus();
    RebuildRecentMenu();
    // The actions follow the active child: a change of child, and whatever the child reports.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::UpdateActions);
    qApp->installEventFilter(this);
    UpdateActions();
}

MainWindow::~MainWindow() {
    // The filter goes first: events sent during teardown would otherwise still come to a window
    // whose members are being destroyed.
    qApp->removeEventFilter(this);
    // A window destroyed while shown hides its children on the way, which activates other
    // child windows: that must not reach this half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
}

QAction* MainWindow::Action(const QString& name) const { return actions_.Action(name); }

// --- Menus and tool bar ------------------------------------------------------------------------

struct MainWindow::MenuDefinition {
    const char* caption;
    std::vector<ActionRow> lines;
};

// The main menu, in the order the actions are created. The document commands go to the active
// child; Window's arranging starts from normal windows (a maximized child keeps no frame).
std::vector<MainWindow::MenuDefinition> MainWindow::MainMenu() {
    using Key = QKeySequence;
    using Command = DocumentCommand;
    const ActionRow separator{.kind = ActionRowKind::Separator};
    const auto anyChild = [this] { return !mdiArea_->subWindowList().isEmpty(); };
    return {
        {"&File",
         {{.name = "newScript", .caption = "&New Data Script", .themeIcon = "document-new", .bundledIcon = "new",
           .handler = [this] { NewScript(); }},
          {.name = "open", .caption = "&Open Data Script...", .hint = "Open Data Script",
           .themeIcon = "document-open", .bundledIcon = "open", .handler = [this] { AskOpenScript(); }},
          {.kind = ActionRowKind::RecentFiles, .name = "recentFiles", .caption = "&Recent Files"},
          separator,
          {.name = "save", .caption = "&Save", .shortcut = Key(Qt::CTRL | Qt::Key_S),
           .themeIcon = "document-save", .bundledIcon = "save", .command = Command::Save},
          {.name = "saveAs", .caption = "S&ave As...", .command = Command::SaveAs},
          separator,
          {.name = "print", .caption = "Pr&int...", .hint = "Print", .themeIcon = "document-print",
           .bundledIcon = "print", .command = Command::Print},
          {.name = "preview", .caption = "Pre&view...", .hint = "Preview", .themeIcon = "document-print-preview",
           .bundledIcon = "preview", .command = Command::Preview},
          {.name = "printerSetup", .caption = "&Printer Setup", .handler = [this] { SetUpPrinter(); }},
          separator,
          {.name = "exit", .caption = "&Exit", .handler = [this] { close(); }}}},
        {"&Edit",
         {{.name = "undo", .caption = "U&ndo", .shortcut = Key(Qt::CTRL | Qt::Key_Z), .command = Command::Undo},
          {.name = "redo", .caption = "&Redo", .shortcut = Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), .command = Command::Redo},
          separator,
          {.name = "cut", .caption = "C&ut", .shortcut = Key(Qt::CTRL | Qt::Key_X), .command = Command::Cut},
          {.name = "copy", .caption = "&Copy", .shortcut = Key(Qt::CTRL | Qt::Key_C), .command = Command::Copy},
          {.name = "paste", .caption = "&Paste", .shortcut = Key(Qt::CTRL | Qt::Key_V), .command = Command::Paste},
          {.name = "delete", .caption = "&Delete", .shortcut = Key(Qt::CTRL | Qt::Key_Delete), .command = Command::Delete},
          separator,
          {.name = "copyAsC", .caption = "&C Source", .command = Command::CopyAsC, .submenu = "C&opy as"},
          separator,
          {.name = "selectAll", .caption = "&Select All", .shortcut = Key(Qt::CTRL | Qt::Key_A), .command = Command::SelectAll}}},
        {"&Search",
         {{.name = "find", .caption = "&Find", .shortcut = Key(Qt::CTRL | Qt::Key_F), .command = Command::Find},
          {.name = "replace", .caption = "&Replace", .shortcut = Key(Qt::CTRL | Qt::Key_H), .command = Command::Replace},
          {.name = "findNext", .caption = "F&ind Next", .shortcut = Key(Qt::Key_F3), .command = Command::FindNext},
          {.name = "findPrevious", .caption = "Fi&nd Previous", .shortcut = Key(Qt::SHIFT | Qt::Key_F3), .command = Command::FindPrev},
          separator,
          {.name = "goto", .caption = "&Goto...", .shortcut = Key(Qt::CTRL | Qt::Key_G), .command = Command::Goto}}},
        {"&Options", {{.name = "options", .caption = "&Options", .handler = [this] { ShowOptions(); }}}},
        {"&Window",
         {{.name = "cascade", .caption = "&Cascade", .handler = [this] {
               ShowChildrenNormal();
               mdiArea_->cascadeSubWindows();
           }, .enabledWhen = anyChild},
          {.name = "tileHorizontally", .caption = "Tile &Horizontally", .handler = [this] {
               ShowChildrenNormal();
               mdiArea_->tileSubWindows();
           }, .enabledWhen = anyChild},
          {.name = "tileVertically", .caption = "&Tile Vertically", .handler = [this] { TileVertically(); },
           .enabledWhen = anyChild},
          {.name = "arrange", .caption = "&Arrange", .handler = [this] { mdiArea_->tileSubWindows(); },
           .enabledWhen = anyChild},
          {.name = "minimizeAll", .caption = "&Minimize All", .handler = [this] {
               for (QMdiSubWindow* window : mdiArea_->subWindowList()) window->showMinimized();
           }, .enabledWhen = anyChild},
          separator}},
        {"&Help",
         {{.name = "help", .caption = "&Help...", .hint = "Help", .themeIcon = "help-contents", .bundledIcon = "help",
           .handler = [this] { ShowHelp(); }},
          separator,
          {.name = "liveUpdate", .caption = "&Liveupdate", .handler = [this] { StartUpdater(); }},
          separator,
          {.name = "about", .caption = "&About...", .handler = [this] { AboutDialog(this).exec(); }}}},
    };
}

// Adds one row of MainMenu to the menu. A separator or the recent files submenu is finished inside
// the switch; only a plain action goes on to the code after it.
void MainWindow::AddMenuLine(QMenu* menu, const ActionRow& line) {
    switch (line.kind) {
    case ActionRowKind::Separator:
        menu->addSeparator();
        return;
    case ActionRowKind::RecentFiles:
        recentMenu_ = menu->addMenu(line.caption);
        recentMenu_->menuAction()->setObjectName(line.name);
        actions_.Name(line.name, recentMenu_->menuAction());
        return;
    case ActionRowKind::Action:
        break;
    }
    // A row with a submenu caption gets a new submenu of its own: copyAsC lands as "&C Source"
    // inside "C&opy as". Two rows with the same caption would make two submenus.
    QAction* action = actions_.Add(line);
    addAction(action); // its shortcut works wherever the focus is in the window
    (line.submenu ? menu->addMenu(QString::fromLatin1(line.submenu)) : menu)->addAction(action);
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    std::vector<QMenu*> menus;
    for (const MenuDefinition& definition : MainMenu()) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(definition.caption));
        for (const ActionRow& line : definition.lines) AddMenuLine(menu, line);
        // Compared as text, mnemonic included, so a change of this caption in MainMenu must be
        // made here too; otherwise windowMenu_ is not set, and ListWindowsInMenu connects to it
        // below. The menu's last row is its separator, so the inspector's toggle goes above that
        // line and the window entries after it.
        if (std::string_view(definition.caption) == "&Window") {
            windowMenu_ = menu;
            // before the list of windows
            menu->insertAction(menu->actions().constLast(), caretInspector_->toggleViewAction());
        }
        menus.push_back(menu);
    }
    ListWindowsInMenu();
    // Refreshing on opening shows the state of that moment, even after a change that no signal
    // announced.
    for (QMenu* menu : menus) connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);

    QToolBar* tool = addToolBar(QStringLiteral("Tools"));
    // saveState and restoreState find the tool bar by this name; changing it would lose the saved
    // place.
    tool->setObjectName(QStringLiteral("toolBar"));
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    actions_.Place(tool, {"newScript", "open", "save", "", "preview", "print", "", "help"});
}

void MainWindow::AskOpenScript() {
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Data Script Files (*.ds)"));
    if (!name.isEmpty()) OpenScript(name);
}

void MainWindow::TileVertically() {
    ShowChildrenNormal();
    const auto windows = mdiArea_->subWindowList();
    // Integer division: three windows in 1000 pixels get 333 each, at 0, 333 and 666, and the last
    // pixel stays free. The test for an empty list avoids a division by zero.
    const int width = windows.isEmpty() ? 0 : mdiArea_->viewport()->width() / static_cast<int>(windows.size());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(i * width, 0, width, mdiArea_->viewport()->height());
}

// The Window menu ends with one entry per child window.
void MainWindow::ListWindowsInMenu() {
    // The entries are rebuilt each time the menu opens, so titles, the check mark and the set of
    // windows need no upkeep in between.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        const auto actionsNow = windowMenu_->actions();
        // The windowEntry property tells these entries from the menu's fixed actions, which must
        // stay. Removing an action only takes it out of the menu, hence the deleteLater.
        for (QAction* action : actionsNow)
            if (action->property("windowEntry").toBool()) windowMenu_->removeAction(action), action->deleteLater();
        int number = 1;
        for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
            QAction* entry = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
            entry->setProperty("windowEntry", true);
            entry->setCheckable(true);
            entry->setChecked(window == mdiArea_->activeSubWindow());
            connect(entry, &QAction::triggered, this, [this, window] { mdiArea_->setActiveSubWindow(window); });
        }
    });
}

// --- Children --------------------------------------------------------------------------------

AnalyzerWindow* MainWindow::ActiveChild() const {
    // activeSubWindow can be null while children exist, for example when another window of the
    // program is active. The last in the list, by default the newest, then stands in, so that
    // commands keep a target.
    QMdiSubWindow* window = mdiArea_->activeSubWindow();
    if (!window && !mdiArea_->subWindowList().isEmpty()) window = mdiArea_->subWindowList().last();
    return window ? qobject_cast<AnalyzerWindow*>(window->widget()) : nullptr;
}

AnalyzerWindow* MainWindow::NewScript() {
    auto* child = new AnalyzerWindow(shared_);
    QMdiSubWindow* window = mdiArea_->addSubWindow(child);
    // Closing must also delete, since the destroyed signal connected below is what updates the
    // actions after the last child.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(windowIcon());
    connect(child, &AnalyzerWindow::scriptSavedAs, this, &MainWindow::AddRecent);
    connect(child, &AnalyzerWindow::optionsChanged, this, &MainWindow::ApplyOptionsToAll);
    connect(child, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    // A report from a child in the background is ignored, as the menus show the active one. The
    // handler calls FollowActiveChild rather than UpdateActions, which would call back into the
    // child that is just reporting.
    connect(child, &AnalyzerWindow::actionsUpdated, this, [this, child] {
        if (child == ActiveChild()) FollowActiveChild();
    });
    // The last child going activates no other: the actions follow once it is gone.
    connect(window, &QObject::destroyed, this, &MainWindow::FollowActiveChild, Qt::QueuedConnection);
    // The connection above carries later changes only, so the present title is copied once.
    window->setWindowTitle(child->windowTitle());
    window->showMaximized();
    mdiArea_->setActiveSubWindow(window);
    UpdateActions();
    return child;
}

void MainWindow::OpenScript(const QString& fileName) {
    AnalyzerWindow* child = NewScript();
    child->LoadScript(fileName);
    AddRecent(fileName);
}

void MainWindow::AddRecent(const QString& fileName) {
    recentFiles_.Add(fileName);
    RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
    // The entries below hold indexes into this list, so the list and the menu must be renewed
    // together.
    recentList_ = recentFiles_.Entries();
    if (!recentMenu_) return;
    recentMenu_->clear();
    for (int i = 0; i < recentList_.size(); ++i) {
        QAction* entry = recentMenu_->addAction(RecentFiles::Caption(i, recentList_[i]));
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
    recentMenu_->menuAction()->setEnabled(!recentList_.isEmpty());
    Action("liveUpdate")->setEnabled(QFileInfo(UpdaterPath()).isExecutable());
}

void MainWindow::OpenRecent(int index) {
    if (index < 0 || index >= recentList_.size()) return;
    // A copy, not a reference: OpenScript ends in AddRecent, which replaces recentList_ while the
    // call that received the name is still running.
    const QString name = recentList_[index];
    if (QFileInfo::exists(name))
        OpenScript(name);
    else
        shared_.Ui().ShowError(QStringLiteral("File %1 does not exists!").arg(name).toStdString());
}

void MainWindow::ApplyOptionsToAll() {
    // Runs for every child, the one that reported the change included, because NewScript builds
    // them all on the same shared_.
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (auto* child = qobject_cast<AnalyzerWindow*>(window->widget())) child->ApplyOptions();
}

// --- Commands --------------------------------------------------------------------------------

void MainWindow::RunCommand(DocumentCommand command) {
    // Without a child the command is dropped. The refresh afterwards is needed because a command
    // can change what is possible next, such as undo after an edit.
    if (AnalyzerWindow* child = ActiveChild()) {
        child->Execute(command);
        child->UpdateActions();
    }
}

void MainWindow::UpdateActions() {
    if (AnalyzerWindow* child = ActiveChild()) child->UpdateActions();
    FollowActiveChild();
    // The updater's file can appear or vanish while the program runs, so its presence is tested
    // anew.
    Action("liveUpdate")->setEnabled(QFileInfo(UpdaterPath()).isExecutable());
}

void MainWindow::FollowActiveChild() {
    AnalyzerWindow* child = ActiveChild();
    // With no child left the inspector is handed null, so that it is not left on the frame of a
    // child that is gone.
    caretInspector_->Follow(child ? child->ActiveFrame() : nullptr);
    actions_.Update();
}

void MainWindow::ShowOptions() {
    OptionsDialog options(shared_.Settings(), shared_.Ui(), this);
    if (options.exec() == QDialog::Accepted) ApplyOptionsToAll();
}

// The manual opens in the system's browser; a missing one is not reported.
void MainWindow::ShowHelp() {
    const QString manual = FindManual(QCoreApplication::applicationDirPath());
    if (!manual.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

// Starts the updater beside the program, detached (its command is enabled only when it is there).
void MainWindow::ShowChildrenNormal() {
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (window->isMaximized() || window->isMinimized())
            window->showNormal();
}

// The choice is kept for the session; Cancel keeps the one before.
void MainWindow::SetUpPrinter() {
    PageChoice& choice = shared_.Pages();
    QPrinter printer(QPrinter::HighResolution);
    // An empty name leaves the system's default printer. The layout is set after the printer so
    // that it applies to the one selected.
    if (!choice.PrinterName.isEmpty())
        printer.setPrinterName(choice.PrinterName);
    printer.setPageLayout(choice.Layout);
    if (QPageSetupDialog(&printer, this).exec() != QDialog::Accepted)
        return;
    choice.PrinterName = printer.printerName();
    choice.Layout = printer.pageLayout();
}

QString MainWindow::UpdaterPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Updater");
}

void MainWindow::StartUpdater() {
    const QString updater = UpdaterPath();
    // Tested again, as the file may have gone since the action was enabled. The updater starts in
    // the program's directory.
    if (QFileInfo(updater).isExecutable())
        QProcess::startDetached(updater, {}, QCoreApplication::applicationDirPath());
}

// Triggers the active child's action for the key and returns true if it did. The first action with
// that shortcut decides: when it is disabled, the search ends and the answer is false.
bool MainWindow::OfferShortcut(const QKeySequence& key) {
    AnalyzerWindow* child = ActiveChild();
    if (!child) return false;
    // Refreshed first, so that isEnabled below reflects the child's state at this key press.
    child->UpdateActions();
    for (QAction* action : child->ShortcutActions()) {
        if (action->shortcut() != key) continue;
        if (!action->isEnabled()) return false; // the key goes on to this window's actions
        action->trigger();
        return true;
    }
    return false;
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. If the child takes the key
// there, the KeyPress that follows must be dropped, or the key would act twice. Say the child has
// an enabled action on Ctrl+F: the override triggers it and stores Ctrl+F in swallowKey_, and the
// next Ctrl+F press is eaten and clears it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // While another window is active, such as a dialog, its keys are left alone.
    if (event->type() == QEvent::ShortcutOverride && isActiveWindow()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence sequence(key->keyCombination());
        if (OfferShortcut(sequence)) {
            swallowKey_ = sequence;
            // Accepting tells Qt not to treat the key as a shortcut, so this window's action on
            // the same key stays quiet.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !swallowKey_.isEmpty()) {
        const QKeySequence sequence(static_cast<QKeyEvent*>(event)->keyCombination());
        if (sequence == swallowKey_) {
            swallowKey_ = QKeySequence();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Closing asks once about the unsaved work of every child (Save / Discard / Cancel); Cancel or
// a failed save keeps everything open. Then every child releases its editors and goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Taken before any window closes, since closing changes the area's own list.
    const auto windows = mdiArea_->subWindowList();
    std::vector<AnalyzerWindow*> children;
    std::vector<std::string> unsaved;
    for (QMdiSubWindow* window : windows) {
        if (auto* child = qobject_cast<AnalyzerWindow*>(window->widget())) {
            children.push_back(child);
            for (std::string& item : child->UnsavedWork()) unsaved.push_back(std::move(item));
        }
    }
    if (!unsaved.empty()) {
        switch (shared_.Ui().AskToSave(SaveChangesQuestion(unsaved))) {
        case SaveChoice::Cancel:
            event->ignore();
            return;
        case SaveChoice::Save:
            for (AnalyzerWindow* child : children) {
                // The first failure stops the closing; children saved before it stay saved, and no
                // window has been closed yet.
                if (!child->SaveUnsavedWork()) {
                    event->ignore();
                    return;
                }
            }
            break;
        case SaveChoice::Discard:
            break;
        }
    }
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* child = qobject_cast<AnalyzerWindow*>((*it)->widget())) {
            // The question was answered above, so the child must not ask again when its window is
            // closed below.
            child->SkipCloseQuestion();
            child->ReleaseEditors();
        }
        (*it)->close();
    }
    // Reached only when the closing goes through; ShowWhereLeft reads both values back.
    shared_.Settings().WindowLayout.MainWindow = saveGeometry();
    shared_.Settings().WindowLayout.MainWindowDocks = saveState();
    event->accept();
}

void MainWindow::ShowWhereLeft() {
    restoreState(shared_.Settings().WindowLayout.MainWindowDocks);
    // restoreGeometry fails on an empty or unreadable value, as when no layout was saved, and the
    // window then opens maximized instead of at its last size and place.
    if (restoreGeometry(shared_.Settings().WindowLayout.MainWindow))
        show();
    else
        showMaximized();
}

} // namespace bytrelle
