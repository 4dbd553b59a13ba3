#include "ui/main/MainWindow.h"

#include "model/UserInterface.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/config/Configuration.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/main/AboutDialog.h"
#include "ui/main/SharedResources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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

namespace bytrelle {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Bytrelle"));
    setFont(QFont(QStringLiteral("Tahoma")));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    CreateMenus();
    RebuildRecentMenu();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::UpdateActions);
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &MainWindow::UpdateActions);
    idle->start(250);
    qApp->installEventFilter(this);
    UpdateActions();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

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

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mbMain"));
    const auto command = [this](QAction* action, DocumentCommand c) {
        commandActions_[action] = c;
        connect(action, &QAction::triggered, this, [this, c] { RunCommand(c); });
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* newScript = AddAction("actNewScript", "&New Data Script");
    newScript->setIcon(SharedResources::Icon("document-new", "new"));
    connect(newScript, &QAction::triggered, this, [this] { NewScript(); });
    QAction* open = AddAction("actOpen", "&Open Data Script...", {}, "Open Data Script");
    open->setIcon(SharedResources::Icon("document-open", "open"));
    connect(open, &QAction::triggered, this, [this] {
        const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Data Script Files (*.ds)"));
        if (!name.isEmpty()) OpenScript(name);
    });
    file->addAction(newScript);
    file->addAction(open);
    recentMenu_ = file->addMenu(QStringLiteral("&Recent Files"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("actRecentFiles"));
    actions_["actRecentFiles"] = recentMenu_->menuAction();
    file->addSeparator();
    QAction* save = command(AddAction("actSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)), DocumentCommand::Save);
    save->setIcon(SharedResources::Icon("document-save", "save"));
    file->addAction(save);
    file->addAction(command(AddAction("actSaveAs", "S&ave As..."), DocumentCommand::SaveAs));
    file->addSeparator();
    QAction* print = command(AddAction("actPrint", "Pr&int...", {}, "Print"), DocumentCommand::Print);
    print->setIcon(SharedResources::Icon("document-print", "print"));
    QAction* preview = command(AddAction("actPreview", "Pre&view...", {}, "Preview"), DocumentCommand::Preview);
    preview->setIcon(SharedResources::Icon("document-print-preview", "preview"));
    file->addAction(print);
    file->addAction(preview);
    QAction* printerSet = AddAction("actPrinterSet", "&Printer Setup");
    connect(printerSet, &QAction::triggered, this, [this] {
        QPrinter printer;
        QPageSetupDialog(&printer, this).exec();
    });
    file->addAction(printerSet);
    file->addSeparator();
    QAction* exitAction = AddAction("actExit", "&Exit");
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    file->addAction(exitAction);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(command(AddAction("actUndo", "U&ndo", QKeySequence(Qt::CTRL | Qt::Key_Z)), DocumentCommand::Undo));
    edit->addAction(command(AddAction("actRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)), DocumentCommand::Redo));
    edit->addSeparator();
    edit->addAction(command(AddAction("actCut", "C&ut", QKeySequence(Qt::CTRL | Qt::Key_X)), DocumentCommand::Cut));
    edit->addAction(command(AddAction("actCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), DocumentCommand::Copy));
    edit->addAction(command(AddAction("actPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)), DocumentCommand::Paste));
    edit->addAction(command(AddAction("actDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete)), DocumentCommand::Delete));
    edit->addSeparator();
    edit->addMenu(QStringLiteral("C&opy as"))->addAction(command(AddAction("actCopyC", "&C Source"), DocumentCommand::CopyAsC));
    edit->addSeparator();
    edit->addAction(command(AddAction("actSelectAll", "&Select All", QKeySequence(Qt::CTRL | Qt::Key_A)), DocumentCommand::SelectAll));

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    search->addAction(command(AddAction("actFind", "&Find", QKeySequence(Qt::CTRL | Qt::Key_F)), DocumentCommand::Find));
    search->addAction(command(AddAction("actReplace", "&Replace", QKeySequence(Qt::CTRL | Qt::Key_H)), DocumentCommand::Replace));
    search->addAction(command(AddAction("actFindNext", "F&ind Next", QKeySequence(Qt::Key_F3)), DocumentCommand::FindNext));
    search->addAction(command(AddAction("actFindPrev", "Fi&nd Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3)), DocumentCommand::FindPrev));
    search->addSeparator();
    search->addAction(command(AddAction("actGoto", "&Goto...", QKeySequence(Qt::CTRL | Qt::Key_G)), DocumentCommand::Goto));

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    QAction* optionsAction = AddAction("actOptions", "&Options");
    connect(optionsAction, &QAction::triggered, this, &MainWindow::ShowOptions);
    options->addAction(optionsAction);

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    const std::pair<const char*, const char*> arrangements[] = {
        {"actCascade", "&Cascade"}, {"actTileHorizontal", "Tile &Horizontally"},
        {"actTileVertical", "&Tile Vertically"}, {"actArrange", "&Arrange"}, {"actMinimizeAll", "&Minimize All"}};
    for (const auto& [name, caption] : arrangements) windowMenu_->addAction(AddAction(name, caption));
    connect(Action("actCascade"), &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
    connect(Action("actTileHorizontal"), &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
    connect(Action("actTileVertical"), &QAction::triggered, this, [this] {
        const auto windows = mdiArea_->subWindowList();
        const int width = windows.isEmpty() ? 0 : mdiArea_->viewport()->width() / static_cast<int>(windows.size());
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->setGeometry(i * width, 0, width, mdiArea_->viewport()->height());
    });
    connect(Action("actArrange"), &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
    connect(Action("actMinimizeAll"), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* window : mdiArea_->subWindowList()) window->showMinimized();
    });
    windowMenu_->addSeparator();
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

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* helpAction = AddAction("actHelp", "&Help...", {}, "Help");
    helpAction->setIcon(SharedResources::Icon("help-contents", "help"));
    connect(helpAction, &QAction::triggered, this, &MainWindow::ShowHelp);
    help->addAction(helpAction);
    help->addSeparator();
    QAction* update = AddAction("actUpdate", "&Liveupdate");
    connect(update, &QAction::triggered, this, &MainWindow::StartUpdater);
    help->addAction(update);
    help->addSeparator();
    QAction* about = AddAction("actAbout", "&About...");
    connect(about, &QAction::triggered, this, [this] { AboutDialog(this).exec(); });
    help->addAction(about);

    for (QMenu* menu : {file, edit, search, options, windowMenu_, help})
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateActions);

    QToolBar* tool = addToolBar(QStringLiteral("Tools"));
    tool->setObjectName(QStringLiteral("tbTool"));
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tool->addAction(newScript);
    tool->addAction(open);
    tool->addAction(save);
    tool->addSeparator();
    tool->addAction(preview);
    tool->addAction(print);
    tool->addSeparator();
    tool->addAction(helpAction);
}

// --- Children --------------------------------------------------------------------------------

AnalyzerWindow* MainWindow::ActiveChild() const {
    QMdiSubWindow* window = mdiArea_->activeSubWindow();
    if (!window && !mdiArea_->subWindowList().isEmpty()) window = mdiArea_->subWindowList().last();
    return window ? qobject_cast<AnalyzerWindow*>(window->widget()) : nullptr;
}

AnalyzerWindow* MainWindow::NewScript() {
    auto* child = new AnalyzerWindow;
    QMdiSubWindow* window = mdiArea_->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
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
        entry->setObjectName(QStringLiteral("act%1").arg(i + 1));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
    recentMenu_->menuAction()->setEnabled(!recentList_.isEmpty());
}

void MainWindow::OpenRecent(int index) {
    if (index < 0 || index >= recentList_.size()) return;
    const QString name = recentList_[index];
    if (QFileInfo::exists(name))
        OpenScript(name);
    else
        UserInterface().ShowError(QStringLiteral("File %1 does not exists!").arg(name).toStdString());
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
    for (const auto& [action, command] : commandActions_)
        action->setEnabled(child && child->CanExecute(command));
    const bool anyChild = !mdiArea_->subWindowList().isEmpty();
    for (const char* name : {"actCascade", "actTileHorizontal", "actTileVertical", "actArrange", "actMinimizeAll"})
        Action(name)->setEnabled(anyChild);
    recentMenu_->menuAction()->setEnabled(!recentList_.isEmpty());
}

void MainWindow::ShowOptions() {
    OptionsDialog options(Configuration::Instance(), this);
    if (options.exec() == QDialog::Accepted) ApplyOptionsToAll();
}

// The manual opens in the system's browser; a missing one is not reported.
void MainWindow::ShowHelp() {
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {appDir.filePath("help/index.html"), appDir.filePath("../share/bytrelle/help/index.html"),
                                     appDir.filePath("../../help/index.html")}) {
        if (QFileInfo::exists(candidate)) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(candidate).absoluteFilePath()));
            return;
        }
    }
}

// Starts the updater beside the program, detached; nothing is reported when it is missing.
void MainWindow::StartUpdater() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString updater = dir + QStringLiteral("/Updater");
    if (QFileInfo(updater).isExecutable()) QProcess::startDetached(updater, {}, dir);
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

// Closing asks nothing: every child releases its editors and goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    const auto windows = mdiArea_->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* child = qobject_cast<AnalyzerWindow*>((*it)->widget())) child->ReleaseEditors();
        (*it)->close();
    }
    event->accept();
}

} // namespace bytrelle
