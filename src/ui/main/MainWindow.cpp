#include "ui/main/MainWindow.h"

#include "ui/dialogs/UserInterface.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/config/Configuration.h"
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
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bundled icons live in the workbench's static library: they are registered by hand, once
// per main window (again is harmless), outside any namespace as the macro requires.
static void RegisterBundledIcons() { Q_INIT_RESOURCE(icons); }

namespace bytrelle {

MainWindow::MainWindow(UserInterface& ui, QWidget* parent) : QMainWindow(parent), shared_(ui) {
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
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::UpdateActions);
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &MainWindow::UpdateActions);
    idle->start(250);
    qApp->installEventFilter(this);
    UpdateActions();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // A window destroyed while shown hides its children on the way, which activates other
    // child windows: that must not reach this half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
}

QAction* MainWindow::AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                              const QString& hint) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    addAction(action);
    actions_[name] = action;
    return action;
}

QAction* MainWindow::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// --- Menus and tool bar ------------------------------------------------------------------------

enum class MainWindow::MenuLineKind { Action, Separator, RecentFiles };

// One line of a menu: an action, a separator, or the submenu of the recent files.
struct MainWindow::MenuLine {
    MenuLineKind kind = MenuLineKind::Action;
    const char* name = "";       // the action's object name, the key of Action()
    const char* caption = "";
    QKeySequence shortcut = {};
    const char* hint = "";       // the tool tip; empty: the caption without '&'
    const char* themeIcon = nullptr; // with bundledIcon: the action's icon
    const char* bundledIcon = nullptr;
    std::optional<DocumentCommand> command = {}; // routed to the active child
    const char* submenu = nullptr; // the action sits alone in a submenu of this caption
};

struct MainWindow::MenuDefinition {
    const char* caption;
    std::vector<MenuLine> lines;
};

// The main menu, in the order the actions are created.
std::vector<MainWindow::MenuDefinition> MainWindow::MainMenu() {
    using Key = QKeySequence;
    using Command = DocumentCommand;
    const MenuLine separator{.kind = MenuLineKind::Separator};
    return {
        {"&File",
         {{.name = "newScript", .caption = "&New Data Script", .themeIcon = "document-new", .bundledIcon = "new"},
          {.name = "open", .caption = "&Open Data Script...", .hint = "Open Data Script",
           .themeIcon = "document-open", .bundledIcon = "open"},
          {.kind = MenuLineKind::RecentFiles, .name = "recentFiles", .caption = "&Recent Files"},
          separator,
          {.name = "save", .caption = "&Save", .shortcut = Key(Qt::CTRL | Qt::Key_S),
           .themeIcon = "document-save", .bundledIcon = "save", .command = Command::Save},
          {.name = "saveAs", .caption = "S&ave As...", .command = Command::SaveAs},
          separator,
          {.name = "print", .caption = "Pr&int...", .hint = "Print", .themeIcon = "document-print",
           .bundledIcon = "print", .command = Command::Print},
          {.name = "preview", .caption = "Pre&view...", .hint = "Preview", .themeIcon = "document-print-preview",
           .bundledIcon = "preview", .command = Command::Preview},
          {.name = "printerSetup", .caption = "&Printer Setup"},
          separator,
          {.name = "exit", .caption = "&Exit"}}},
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
        {"&Options", {{.name = "options", .caption = "&Options"}}},
        {"&Window",
         {{.name = "cascade", .caption = "&Cascade"},
          {.name = "tileHorizontally", .caption = "Tile &Horizontally"},
          {.name = "tileVertically", .caption = "&Tile Vertically"},
          {.name = "arrange", .caption = "&Arrange"},
          {.name = "minimizeAll", .caption = "&Minimize All"},
          separator}},
        {"&Help",
         {{.name = "help", .caption = "&Help...", .hint = "Help", .themeIcon = "help-contents", .bundledIcon = "help"},
          separator,
          {.name = "liveUpdate", .caption = "&Liveupdate"},
          separator,
          {.name = "about", .caption = "&About..."}}},
    };
}

// The tool bar's actions; nullptr is a separator.
static const char* const kToolBarActions[] = {"newScript", "open", "save", nullptr,
                                              "preview",   "print", nullptr, "help"};

void MainWindow::AddMenuLine(QMenu* menu, const MenuLine& line) {
    switch (line.kind) {
    case MenuLineKind::Separator:
        menu->addSeparator();
        return;
    case MenuLineKind::RecentFiles:
        recentMenu_ = menu->addMenu(QString::fromLatin1(line.caption));
        recentMenu_->menuAction()->setObjectName(QString::fromLatin1(line.name));
        actions_[QString::fromLatin1(line.name)] = recentMenu_->menuAction();
        return;
    case MenuLineKind::Action:
        break;
    }
    QAction* action = AddAction(line.name, line.caption, line.shortcut, line.hint);
    if (line.themeIcon) action->setIcon(SharedResources::Icon(line.themeIcon, line.bundledIcon));
    if (line.command) {
        const DocumentCommand command = *line.command;
        commandActions_[action] = command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    (line.submenu ? menu->addMenu(QString::fromLatin1(line.submenu)) : menu)->addAction(action);
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    std::vector<QMenu*> menus;
    for (const MenuDefinition& definition : MainMenu()) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(definition.caption));
        for (const MenuLine& line : definition.lines) AddMenuLine(menu, line);
        if (std::string_view(definition.caption) == "&Window") {
            windowMenu_ = menu;
            // before the list of windows
            menu->insertAction(menu->actions().constLast(), caretInspector_->toggleViewAction());
        }
        menus.push_back(menu);
    }
    ConnectActions();
    for (QMenu* menu : menus) connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);

    QToolBar* tool = addToolBar(QStringLiteral("Tools"));
    tool->setObjectName(QStringLiteral("toolBar"));
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const char* name : kToolBarActions) {
        if (name)
            tool->addAction(Action(name));
        else
            tool->addSeparator();
    }
}

// What the actions that are no document commands do.
void MainWindow::ConnectActions() {
    connect(Action("newScript"), &QAction::triggered, this, [this] { NewScript(); });
    connect(Action("open"), &QAction::triggered, this, [this] {
        const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Data Script Files (*.ds)"));
        if (!name.isEmpty()) OpenScript(name);
    });
    connect(Action("printerSetup"), &QAction::triggered, this, [this] { SetUpPrinter(); });
    connect(Action("exit"), &QAction::triggered, this, &QWidget::close);
    connect(Action("options"), &QAction::triggered, this, &MainWindow::ShowOptions);

    // Arranging starts from normal windows: a maximized child would keep no frame or title bar.
    connect(Action("cascade"), &QAction::triggered, this, [this] {
        ShowChildrenNormal();
        mdiArea_->cascadeSubWindows();
    });
    connect(Action("tileHorizontally"), &QAction::triggered, this, [this] {
        ShowChildrenNormal();
        mdiArea_->tileSubWindows();
    });
    connect(Action("tileVertically"), &QAction::triggered, this, [this] {
        ShowChildrenNormal();
        const auto windows = mdiArea_->subWindowList();
        const int width = windows.isEmpty() ? 0 : mdiArea_->viewport()->width() / static_cast<int>(windows.size());
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->setGeometry(i * width, 0, width, mdiArea_->viewport()->height());
    });
    connect(Action("arrange"), &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
    connect(Action("minimizeAll"), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* window : mdiArea_->subWindowList()) window->showMinimized();
    });
    // The Window menu ends with one entry per child window.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        const auto actionsNow = windowMenu_->actions();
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

    connect(Action("help"), &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(Action("liveUpdate"), &QAction::triggered, this, &MainWindow::StartUpdater);
    connect(Action("about"), &QAction::triggered, this, [this] { AboutDialog(this).exec(); });
}

// --- Children --------------------------------------------------------------------------------

AnalyzerWindow* MainWindow::ActiveChild() const {
    QMdiSubWindow* window = mdiArea_->activeSubWindow();
    if (!window && !mdiArea_->subWindowList().isEmpty()) window = mdiArea_->subWindowList().last();
    return window ? qobject_cast<AnalyzerWindow*>(window->widget()) : nullptr;
}

AnalyzerWindow* MainWindow::NewScript() {
    auto* child = new AnalyzerWindow(shared_);
    QMdiSubWindow* window = mdiArea_->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(windowIcon());
    connect(child, &AnalyzerWindow::scriptSavedAs, this, &MainWindow::AddRecent);
    connect(child, &AnalyzerWindow::optionsChanged, this, &MainWindow::ApplyOptionsToAll);
    connect(child, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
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
    const QString name = recentList_[index];
    if (QFileInfo::exists(name))
        OpenScript(name);
    else
        shared_.Ui().ShowError(QStringLiteral("File %1 does not exists!").arg(name).toStdString());
}

void MainWindow::ApplyOptionsToAll() {
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (auto* child = qobject_cast<AnalyzerWindow*>(window->widget())) child->ApplyOptions();
}

// --- Commands --------------------------------------------------------------------------------

void MainWindow::RunCommand(DocumentCommand command) {
    if (AnalyzerWindow* child = ActiveChild()) child->Execute(command);
}

void MainWindow::UpdateActions() {
    AnalyzerWindow* child = ActiveChild();
    if (child) child->UpdateActions();
    caretInspector_->Follow(child ? child->ActiveFrame() : nullptr);
    for (const auto& [action, command] : commandActions_)
        action->setEnabled(child && child->CanExecute(command));
    const bool anyChild = !mdiArea_->subWindowList().isEmpty();
    for (const char* name : {"cascade", "tileHorizontally", "tileVertically", "arrange", "minimizeAll"})
        Action(name)->setEnabled(anyChild);
    recentMenu_->menuAction()->setEnabled(!recentList_.isEmpty());
    Action("liveUpdate")->setEnabled(QFileInfo(UpdaterPath()).isExecutable());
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
    if (QFileInfo(updater).isExecutable())
        QProcess::startDetached(updater, {}, QCoreApplication::applicationDirPath());
}

bool MainWindow::OfferShortcut(const QKeySequence& key) {
    AnalyzerWindow* child = ActiveChild();
    if (!child) return false;
    child->UpdateActions();
    for (QAction* action : child->ShortcutActions()) {
        if (action->shortcut() != key) continue;
        if (!action->isEnabled()) return false; // the key goes on to this window's actions
        action->trigger();
        return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isActiveWindow()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence sequence(key->keyCombination());
        if (OfferShortcut(sequence)) {
            swallowKey_ = sequence;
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
            child->SkipCloseQuestion();
            child->ReleaseEditors();
        }
        (*it)->close();
    }
    shared_.Settings().WindowLayout.MainWindow = saveGeometry();
    shared_.Settings().WindowLayout.MainWindowDocks = saveState();
    event->accept();
}

void MainWindow::ShowWhereLeft() {
    restoreState(shared_.Settings().WindowLayout.MainWindowDocks);
    if (restoreGeometry(shared_.Settings().WindowLayout.MainWindow))
        show();
    else
        showMaximized();
}

} // namespace bytrelle
