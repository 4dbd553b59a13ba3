// The analyzer window and the main window, and one run through the workbench as a user would:
// a script typed, data loaded, the script applied, a value edited and the data saved.
#include "RecordingUserInterface.h"
#include "result/ResultTree.h"
#include "hex/HexDocument.h"
#include "session/DataSession.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/analyzer/ScriptEditor.h"
#include "ui/dataeditor/CaretInspector.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/dataeditor/InspectorWidget.h"
#include "ui/dataeditor/ResultTreeView.h"
#include "ui/dataeditor/TreeCommands.h"
#include "ui/hexview/HexView.h"
#include "ui/main/MainWindow.h"
#include "ui/common/SharedResources.h"
#include "ui/main/RecentFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

using namespace bytrelle;

namespace {

// Runs the analyzer window and the main window in process and checks action states, captions,
// caret places, messages and the bytes left on disk. A RecordingUserInterface takes the place of
// message boxes: it collects what would be shown and answers save questions from a preset field,
// so no slot waits for a user. Slots build their own windows, but share one temporary directory
// and the application's QSettings, which initTestCase must redirect before anything reads them.
// Action states are checked after UpdateActions, except where a slot proves that signals alone
// keep them current. The last slot follows the whole path from typed script and loaded bytes
// through the result tree and inspector back to the file.
QByteArray AllBytes(const DataEditor& frame) {
    const HexDocument& document = frame.Session().Document();
    const auto bytes = document.BytesAt(0, document.DataSize());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The file is closed and flushed when the local QFile goes out of scope, so the returned path can
// be read at once. A plain literal passed as bytes ends at its first zero byte; content with zeros
// needs a QByteArray with an explicit length.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// Opened without the Text flag, so line ends arrive as stored and a test can tell CR LF from LF.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// The directory home_ lives as long as the test object, so files and settings written by one slot
// are still there for the next. Slots that count directory entries or need their own file names
// use a local QTemporaryDir instead.
class TestWorkbench : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private slots:
    // Qt Test calls this once before the first test slot.
    void initTestCase() {
        // Several slots close their last visible window, which would otherwise ask the application
        // to quit in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
        // QSettings takes its user directory from this variable on Unix, so it is set before the
        // first QSettings object exists. Without it the tests would change the settings of the
        // user running them.
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        QCoreApplication::setOrganizationName("Corvane");
        QCoreApplication::setApplicationName("Bytrelle");
    }

    void newWindowState() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        QCOMPARE(window.pages()->currentWidget(), window.scriptPage());
        QCOMPARE(window.windowTitle(), QString("Bytrelle"));
        QCOMPARE(window.dataTabs()->count(), 1);
        QCOMPARE(window.dataTabs()->tabText(0), QString("Noname1"));
        // The number in the caption goes on counting: the first tab is Noname1, this one Noname2.
        window.newDataAction()->trigger();
        QCOMPARE(window.dataTabs()->tabText(1), QString("Noname2"));
        // Spaces, tabs and line ends alone count as no script, so there is nothing to check.
        window.scriptEditor()->setPlainText("  \n\n\t ");
        window.UpdateActions();
        QVERIFY(!window.syntaxCheckAction()->isEnabled());
        QVERIFY(!window.applyScriptAction()->isEnabled()); // the data is empty
        window.scriptEditor()->setPlainText("uchar $a;");
        window.UpdateActions();
        QVERIFY(window.syntaxCheckAction()->isEnabled());
    }

    // Whatever brought the bytes into the data tab, the script can be applied to them.
    void applyScriptFollowsTheBytes() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        window.scriptEditor()->setPlainText("uchar $a;");
        window.pages()->setCurrentWidget(window.dataPage());
        // This reference is to the first tab's document. It stays with that tab when the sample
        // data below opens another and makes it active.
        HexDocument& typed = window.ActiveFrame()->Session().Document();
        typed.InsertBytes(0, std::vector<uint8_t>{7});
        window.UpdateActions();
        QVERIFY(window.applyScriptAction()->isEnabled());
        // Undoing the one insertion leaves zero bytes, and the action must go off again. The rule
        // looks at the present size, not at whether data was ever entered.
        typed.Undo();
        window.UpdateActions();
        QVERIFY(!window.applyScriptAction()->isEnabled());

        // The first tab is empty again at this point, yet the sample data gets a tab of its own,
        // hence the count of 2.
        window.GenerateSampleData();
        QCOMPARE(window.dataTabs()->count(), 2);
        window.UpdateActions();
        QVERIFY(window.applyScriptAction()->isEnabled());
        window.applyScriptAction()->trigger();
        // Two report lines: the root and the single $a. An empty message list shows that the
        // evaluation ran without an error.
        QCOMPARE(window.ActiveFrame()->TreeActions().BuildReport().size(), 2);
        QVERIFY(ui.Messages.empty());
    }

    void syntaxErrorsMoveTheCaretToTheirPlace() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        window.scriptEditor()->setPlainText("\n\nuchar $a;\n  x = (1 2;");
        // Starting from the data page proves that the check itself brings the script page forward
        // to show the error.
        window.pages()->setCurrentWidget(window.dataPage());
        window.SyntaxCheck();
        QCOMPARE(window.pages()->currentWidget(), window.scriptPage());
        QCOMPARE(window.scriptEditor()->CaretLine(), 4);
        QCOMPARE(window.scriptEditor()->CaretColumn(), 10);
        QCOMPARE(ui.Messages.back().Text,
                 std::string("Script Syntax Error\r\nmismatched input 2 expecting \"RPAREN\"\r\nLine 4, column 10"));
        // A check error stands at the token that failed the check.
        window.pages()->setCurrentWidget(window.dataPage());
        window.scriptEditor()->setPlainText("\noptions { align = 1; }; x;");
        window.SyntaxCheck();
        QCOMPARE(window.pages()->currentWidget(), window.scriptPage());
        QCOMPARE(window.scriptEditor()->CaretLine(), 2);
        QCOMPARE(window.scriptEditor()->CaretColumn(), 11);
        QCOMPARE(ui.Messages.back().Text,
                 std::string("Script Syntax Error\r\ninvalid option:align\r\nLine 2, column 11"));
        // A good script also gets a message, but of kind Information, where the errors above carry
        // the position in their text.
        window.scriptEditor()->setPlainText("x;");
        window.SyntaxCheck();
        QCOMPARE(ui.Messages.back().Kind, UserMessageKind::Information);
        QCOMPARE(ui.Messages.back().Text, std::string("Syntax Check Ok!"));
    }

    // The message of an evaluation error is shown by the data tab; the caret goes to the data
    // item that could not be read.
    void evaluationErrorsMoveTheCaretToTheirPlace() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        window.scriptEditor()->setPlainText("\nuchar $a;\n  ushort $b;\nuchar $c;");
        window.ActiveFrame()->Session().Document().InsertBytes(0, std::vector<uint8_t>{1, 2});
        window.pages()->setCurrentWidget(window.dataPage());
        window.ApplyScript();
        // Exactly one message: the window moves the caret but must not report the error a second
        // time.
        QCOMPARE(ui.Messages.size(), size_t{1});
        QCOMPARE(ui.Messages.back().Kind, UserMessageKind::Message);
        QCOMPARE(ui.Messages.back().Text, std::string("Stream read error\r\nLine 3, column 3"));
        QCOMPARE(window.pages()->currentWidget(), window.scriptPage());
        QCOMPARE(window.scriptEditor()->CaretLine(), 3);
        QCOMPARE(window.scriptEditor()->CaretColumn(), 3);
    }

    void loadDataFillsAnEmptyTabFirst() {
        const QString data = WriteFile(home_, "one.bin", "\x01\x02");
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        // The new window's empty Noname1 tab is reused and takes the file's name.
        window.LoadData(data);
        QCOMPARE(window.dataTabs()->count(), 1);
        QCOMPARE(window.dataTabs()->tabText(0), QString("one.bin"));
        // The tab now holds data, so the load opens another one, even though the path is the same.
        window.LoadData(data);
        QCOMPARE(window.dataTabs()->count(), 2);
    }

    void gotoLineAndBookmarks() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        window.scriptEditor()->setPlainText("a;\nb;\nc;");
        // Set to true when the input was refused and the question should be put again, to false
        // once the jump succeeded.
        bool again = false;
        // Text that is no number and a number outside 1 to 3 get different messages. Blanks around
        // a number are accepted, as " 3 " shows.
        window.GotoLineNumber("abc", &again);
        QVERIFY(again);
        QCOMPARE(ui.Messages.back().Text, std::string("ERROR:Invalid line number!"));
        window.GotoLineNumber("0", &again);
        QCOMPARE(ui.Messages.back().Text, std::string("ERROR:Line number must between 1 and 3"));
        window.GotoLineNumber(" 3 ", &again);
        QVERIFY(!again);
        QCOMPARE(window.scriptEditor()->CaretLine(), 3);

        window.toggleBookmarkActions()[3]->trigger();
        window.UpdateActions();
        QVERIFY(window.gotoBookmarkActions()[3]->isEnabled());
        window.toggleBookmarkActions()[3]->trigger();
        window.UpdateActions();
        QVERIFY(!window.gotoBookmarkActions()[3]->isEnabled());
        QVERIFY(!window.toggleBookmarkActions()[3]->isChecked());
    }

    void savingWritesCrLfAndDroppingKeepsTheName() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        const QString path = home_.filePath("s.ds");
        // Only the name is set here. The file comes into being with SaveScript, which can then
        // write without asking for a path.
        window.SetFileName(path);
        QCOMPARE(window.windowTitle(), QString("Bytrelle - s.ds"));
        window.scriptEditor()->setPlainText("uchar $a;\nuchar $b;");
        QVERIFY(window.SaveScript());
        // The editor holds LF between lines and the file gets CR LF. No line end is added after
        // the last line.
        QCOMPARE(ReadFile(path), QByteArray("uchar $a;\r\nuchar $b;"));
        QVERIFY(!window.scriptEditor()->Modified());
        // Loading turns CR LF back into LF, so a save and a load give the editor the same text.
        window.LoadScript(path);
        QCOMPARE(window.scriptEditor()->toPlainText(), QString("uchar $a;\nuchar $b;"));
    }

    // A script is saved as a text editor saves: through a link at its name, keeping the file's
    // mode, and never over a file the user protected from writing.
    void savingAScriptKeepsItsFileAndItsProtection() {
        RecordingUserInterface ui;
        SharedResources shared(ui);
        AnalyzerWindow window(shared);
        QTemporaryDir dir;
        const QString real = WriteFile(dir, "real.ds", "old;");
        // The mode is set explicitly because the one a new file gets depends on the umask. 0640
        // also differs from the common default 0644, so a file created afresh in its place would
        // be noticed.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        QVERIFY(QFile::link(real, dir.filePath("link.ds")));
        window.SetFileName(dir.filePath("link.ds"));
        window.scriptEditor()->setPlainText("uchar $a;");
        QVERIFY(window.SaveScript());
        // Renaming a new file over link.ds would replace the link and leave real.ds with its old
        // text. The save has to reach the link's target.
        QVERIFY(QFileInfo(dir.filePath("link.ds")).isSymLink());
        QCOMPARE(ReadFile(real), QByteArray("uchar $a;"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also carries, leaving the permissions and
        // the special bits.
        QCOMPARE(st.st_mode & 07777, 0640u);

        if (::geteuid() == 0)
            return; // permissions do not stop root
        const QString locked = WriteFile(dir, "locked.ds", "locked;");
        // Without its write bit the file cannot be opened for writing, even by its owner. The
        // directory stays writable, though, so a save that replaces the file by renaming would
        // still get through.
        QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
        window.SetFileName(locked);
        // SaveScript throws when it cannot write, so reaching QFAIL means that the protected file
        // was accepted as a target.
        try {
            window.SaveScript();
            QFAIL("saved over a protected file");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString(e.what()), QString("Cannot write \"%1\": Permission denied").arg(locked));
        }
        QCOMPARE(ReadFile(locked), QByteArray("locked;"));
        // The three entries are real.ds, link.ds and locked.ds. Hidden files are listed too, so a
        // temporary file left behind by the refused save would show up as a fourth.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }

    // No update is asked for: the actions of the main window and of its child follow the
    // signals of what their rules read.
    void actionsFollowTheStateBySignals() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        AnalyzerWindow* child = main.NewScript();
        QVERIFY(main.Area()->subWindowList().size() == 1);
        // Looks the action up at every call, so the checks below read its present state.
        const auto enabled = [&](const char* name) { return main.Action(name)->isEnabled(); };
        QVERIFY(!enabled("save"));
        QVERIFY(!child->syntaxCheckAction()->isEnabled());

        // Inserting through the cursor marks the document modified and can be undone, which save
        // and undo depend on. QPlainTextEdit and QTextEdit reset both in setPlainText, so that
        // call would not stand for typing.
        child->scriptEditor()->insertPlainText("uchar $a;"); // as typed
        QVERIFY(child->syntaxCheckAction()->isEnabled());
        QVERIFY(enabled("save"));
        QVERIFY(enabled("undo"));
        QVERIFY(!enabled("copy"));
        child->scriptEditor()->selectAll();
        QVERIFY(enabled("copy"));
        // The text is unchanged here. Only the modified flag falls, and its signal alone has to
        // turn save off.
        child->scriptEditor()->document()->setModified(false);
        QVERIFY(!enabled("save"));
        child->scriptEditor()->setPlainText(" \n\t");
        QVERIFY(!child->syntaxCheckAction()->isEnabled());

        child->pages()->setCurrentWidget(child->dataPage());
        // The shared commands now refer to the data page: it has a report to print, and its data
        // is unmodified, so save is off.
        QVERIFY(enabled("print"));
        QVERIFY(!enabled("save"));
        QVERIFY(!child->applyScriptAction()->isEnabled());
        HexDocument& bytes = child->ActiveFrame()->Session().Document();
        // One insertion switches on two actions in different windows: applying the script in the
        // child and saving in the main window.
        bytes.InsertBytes(0, std::vector<uint8_t>{7, 8});
        QVERIFY(child->applyScriptAction()->isEnabled());
        QVERIFY(enabled("save"));
        QVERIFY(!child->gotoBookmarkActions()[2]->isEnabled());
        child->toggleBookmarkActions()[2]->trigger();
        QVERIFY(child->gotoBookmarkActions()[2]->isEnabled());
        // The undo empties the document again, so there is nothing left to apply the script to.
        bytes.Undo();
        QVERIFY(!child->applyScriptAction()->isEnabled());
        // Until here no window had to be visible. Keyboard focus does need a shown and active
        // window, so the main window is exposed before the focus checks.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.activateWindow();
        child->ActiveFrame()->hexView()->setFocus();
        // Activation and focus changes arrive through the event loop, so the state is polled for
        // instead of read once.
        QTRY_VERIFY(enabled("paste")); // the commands on bytes need the hex view's focus
        child->ActiveFrame()->treeView()->setFocus();
        QTRY_VERIFY(!enabled("paste"));

        child->newDataAction()->trigger(); // a new, empty tab becomes the active one
        QVERIFY(!enabled("save"));
        // Bookmarks belong to a data tab: number 2 was set in the first one, so the goto action
        // goes off when the new tab becomes active.
        QVERIFY(!child->gotoBookmarkActions()[2]->isEnabled());

        QVERIFY(enabled("cascade"));
        // The windows are closed only to see the actions go off, so the question about unsaved
        // work is left out.
        child->SkipCloseQuestion();
        main.Area()->closeAllSubWindows();
        QTRY_VERIFY(!enabled("cascade"));
        QVERIFY(!enabled("print"));
    }

    void mainWindowActionsFollowTheChild() {
        // The list lives in QSettings and outlasts a slot, so it is cleared to make the
        // "recentFiles" check independent of what ran before.
        QSettings().remove("MRUList");
        RecordingUserInterface ui;
        MainWindow main(ui);
        main.UpdateActions();
        // These need a child window to act on, while those in the next loop work with none open.
        for (const char* name : {"save", "print", "preview", "undo", "copy", "find", "goto", "cascade"})
            QVERIFY2(!main.Action(name)->isEnabled(), name);
        for (const char* name : {"newScript", "open", "options", "help", "about"})
            QVERIFY2(main.Action(name)->isEnabled(), name);
        QVERIFY(!main.Action("recentFiles")->isEnabled());
        // No updater beside the test program: nothing to start.
        QCOMPARE(main.Action("liveUpdate")->isEnabled(), QFileInfo(MainWindow::UpdaterPath()).isExecutable());
        main.NewScript();
        main.UpdateActions();
        QVERIFY(main.Action("find")->isEnabled());
        // Saving under a new name is possible even for an untouched, empty script.
        QVERIFY(main.Action("saveAs")->isEnabled());
        QVERIFY(main.Action("cascade")->isEnabled());
        // The script page has no report to print.
        QVERIFY(!main.Action("print")->isEnabled());
        QVERIFY(!main.Action("preview")->isEnabled());
        // Child windows show the program's icon, not the toolkit's.
        QVERIFY(!main.windowIcon().isNull());
        // QIcon has no comparison operator. Equal cache keys mean that both windows hold the same
        // icon data.
        QCOMPARE(main.findChild<QMdiSubWindow*>()->windowIcon().cacheKey(), main.windowIcon().cacheKey());
    }

    // Tiling with a maximized child gives every child its frame back and the main caption its
    // own text.
    void tilingRestoresAMaximizedChild() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        main.show();
        main.NewScript();
        main.NewScript();
        QMdiSubWindow* maximized = main.findChildren<QMdiSubWindow*>().first();
        maximized->showMaximized();
        for (const char* name : {"tileVertically", "tileHorizontally", "cascade"}) {
            // Each of the three commands takes the window out of the maximized state, so it is
            // maximized anew before the next.
            maximized->showMaximized();
            main.Action(name)->trigger();
            for (QMdiSubWindow* window : main.findChildren<QMdiSubWindow*>())
                QVERIFY2(!window->isMaximized(), name);
            // While a child is maximized, Qt adds its title in square brackets to the main
            // window's caption. A bracket left over would mean that the caption was not restored.
            QVERIFY2(!main.windowTitle().contains('['), name);
        }
    }

    // The panes and the main window are where the user left them, through the configuration.
    void layoutIsRemembered() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        main.resize(900, 700);
        main.ShowWhereLeft();
        QVERIFY(main.isMaximized()); // nothing saved yet
        AnalyzerWindow* child = main.NewScript();
        child->pages()->setCurrentWidget(child->dataPage());
        auto* splitter = child->ActiveFrame()->findChild<QSplitter*>();
        QVERIFY(splitter);
        // The first pane gets 321 pixels, an unusual width that a default layout is unlikely to
        // produce by chance.
        splitter->setSizes({321, 500});
        // QSplitter sends this signal when the user drags the handle but not from setSizes, so it
        // is emitted by hand to have the new layout recorded.
        emit splitter->splitterMoved(321, 1);
        const QByteArray moved = splitter->saveState();
        QCOMPARE(main.Shared().Settings().WindowLayout.DataColumns, moved);
        child->newDataAction()->trigger();
        // The new tab builds its own splitter and must take the remembered layout from the shared
        // settings.
        QCOMPARE(child->ActiveFrame()->findChild<QSplitter*>()->sizes().first(), 321);
        // The window is left unmaximized before it closes, so that the last check can tell a
        // restored state from the maximized default.
        main.showNormal();
        main.close();
        // The round trip through XML shows that the layouts survive as text, not merely in the
        // settings object in memory.
        Configuration reloaded;
        reloaded.LoadXml(main.Shared().Settings().ToXml());
        QCOMPARE(reloaded.WindowLayout.DataColumns, moved);
        QVERIFY(!reloaded.WindowLayout.MainWindow.isEmpty());
        QCOMPARE(reloaded.WindowLayout.DataTree, main.Shared().Settings().WindowLayout.DataTree);
        MainWindow again(ui);
        // The settings must be in place before ShowWhereLeft, which reads the saved window state
        // from them.
        again.Shared().Settings() = reloaded;
        again.ShowWhereLeft();
        QVERIFY(!again.isMaximized());
    }

    void dataInspectorFollowsTheActiveEditor() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        AnalyzerWindow* child = main.NewScript();
        // The single byte 0x2A is 42 as uint8. The table keeps the type's name in column 0 and its
        // value in column 1.
        child->ActiveFrame()->Session().Document().LoadBytes({0x2A});
        main.UpdateActions();
        QTableWidget* table = main.DataInspector()->table();
        QCOMPARE(table->item(1, 0)->text(), QString("uint8"));
        QCOMPARE(table->item(1, 1)->text(), QString("42"));
        child->newDataAction()->trigger();
        main.UpdateActions();
        // An empty tab has no byte at its caret, so the value goes blank and the old 42 must not
        // stay on display.
        QCOMPARE(table->item(1, 1)->text(), QString());
        // Menu index 4 counts from 0 along File, Edit, Search, Options, Window.
        QVERIFY(main.DataInspector()->toggleViewAction()->associatedObjects().contains(
            main.menuBar()->actions()[4]->menu())); // in the Window menu
    }

    void menusAndToolBarKeepTheirLayout() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        QStringList captions;
        // Captions are compared with their ampersands, so a changed access key fails the test as
        // much as a changed order.
        for (QAction* menu : main.menuBar()->actions()) captions << menu->text();
        QCOMPARE(captions, (QStringList{"&File", "&Edit", "&Search", "&Options", "&Window", "&Help"}));
        QStringList file;
        for (QAction* action : main.menuBar()->actions().first()->menu()->actions())
            file << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(file, (QStringList{"&New Data Script", "&Open Data Script...", "&Recent Files", "-", "&Save",
                                    "S&ave As...", "-", "Pr&int...", "Pre&view...", "&Printer Setup", "-", "&Exit"}));
        QCOMPARE(main.Action("redo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(main.Action("findPrevious")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
        QCOMPARE(main.Action("open")->toolTip(), QString("Open Data Script"));
        // Without a tooltip of its own, a QAction derives one from its text and drops the
        // ampersand and the dots. The dots kept here therefore have to be set explicitly.
        QCOMPARE(main.Action("saveAs")->toolTip(), QString("Save As..."));
        QCOMPARE(main.Action("copyAsC")->associatedObjects().size(), 2); // the window and "Copy as"
        auto* tools = main.findChild<QToolBar*>("toolBar");
        QStringList bar;
        // Tool bar buttons are told apart by object name, so a renamed caption does not disturb
        // this check.
        for (QAction* action : tools->actions()) bar << (action->isSeparator() ? QString("-") : action->objectName());
        QCOMPARE(bar, (QStringList{"newScript", "open", "save", "-", "preview", "print", "-", "help"}));
    }

    void shortcutsGoToTheChildsFirstBearer() {
        RecordingUserInterface ui;
        MainWindow main(ui);
        AnalyzerWindow* window = main.NewScript();
        // Two actions carry this key, one in the child for the data and one in the main window.
        // OfferShortcut returns true when the child's action took it.
        const QKeySequence save(Qt::CTRL | Qt::Key_S);
        // "Save Data" bears Ctrl+S first; while it is disabled the key goes on to the main window.
        QVERIFY(!main.OfferShortcut(save));
        DataEditor* frame = window->ActiveFrame();
        frame->Session().Document().LoadBytes({1, 2, 3});
        // Byte 0 goes from 1 to 9, so the file shows that the edited bytes were saved and not
        // those loaded.
        frame->Session().Document().WriteValue(0, std::vector<uint8_t>{9});
        frame->Session().Document().SetModified(true);
        const QString path = home_.filePath("shortcut.bin");
        // With a name set, the save has a target and needs no file dialog.
        frame->SetFileName(path.toStdString());
        QVERIFY(main.OfferShortcut(save));
        QCOMPARE(ReadFile(path), QByteArray("\x09\x02\x03", 3));
    }

    void recentFiles() {
        // Entries kept from earlier slots would shift the positions checked below.
        QSettings().remove("MRUList");
        RecordingUserInterface ui;
        MainWindow main(ui);
        QStringList paths;
        for (int i = 0; i < 12; ++i) paths << WriteFile(home_, QString("r%1.ds").arg(i), "x;");
        // The newest path goes to the top and the list stops at ten: r11 is entry 0, r10 entry 1
        // and r2 the last, while r0 and r1 have dropped out.
        for (const QString& path : paths) main.AddRecent(path);
        // The list is a copy, but it holds pointers to the menu's own actions. Entry 1 is
        // triggered after entry 0 has failed, so a failed open must not delete the other actions.
        const auto entries = main.RecentMenu()->actions();
        QCOMPARE(entries.size(), 10);
        QCOMPARE(entries[0]->text(), QString("&0: ") + paths[11]);
        QCOMPARE(entries[1]->text(), QString("&1: ") + paths[10]);
        QFile::remove(paths[11]);
        // A file that has gone leads to a message and no window. The child count of 0 shows that
        // none was opened before the check.
        entries[0]->trigger();
        QCOMPARE(ui.Messages.back().Text, QString("File %1 does not exists!").arg(paths[11]).toStdString());
        QCOMPARE(main.Area()->subWindowList().size(), 0);
        entries[1]->trigger();
        QCOMPARE(main.Area()->subWindowList().size(), 1);
    }

    // Closing or replacing modified work asks Save / Discard / Cancel, through the real main
    // window: Exit, closing an analyzer window, closing a data tab, loading into a modified tab.
    // Cancel and a failed save keep everything; Save writes the files.
    void unsavedWorkIsNeverLostSilently_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("answer");      // a SaveChoice
        QTest::addColumn<bool>("saveFails"); // the data's folder does not exist
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closed");
        // Closing a window or the program puts one question for all its modified work, script
        // first and data second, instead of one question per file.
        const QString both = "Save the changes to these?\nscript \"s.ds\"\ndata \"d.bin\"";
        // Closing a data tab leaves the script open, so the question names the data alone although
        // the script is modified too.
        const QString data = "Save the changes to data \"d.bin\"?";
        // The load rows start from bytes entered into a tab that never had a file, so it is still
        // known as Noname1.
        const QString typed = "Save the changes to data \"Noname1\"?";
        // The answers travel through the table as int, which Qt Test can store and fetch without
        // registering the enum. The test slot casts them back.
        const int save = int(SaveChoice::Save), discard = int(SaveChoice::Discard), cancel = int(SaveChoice::Cancel);
        // Leaving the program and closing the one analyzer window must behave alike, so both get
        // the same four rows.
        for (const QString& path : {QString("exit"), QString("window")}) {
            QTest::newRow(qPrintable(path + "-cancel")) << path << cancel << false << both << false;
            QTest::newRow(qPrintable(path + "-discard")) << path << discard << false << both << true;
            QTest::newRow(qPrintable(path + "-save")) << path << save << false << both << true;
            // A save that fails counts like Cancel: the window stays open with its work.
            QTest::newRow(qPrintable(path + "-failed-save")) << path << save << true << both << false;
        }
        QTest::newRow("tab-cancel") << "tab" << cancel << false << data << false;
        QTest::newRow("tab-discard") << "tab" << discard << false << data << true;
        QTest::newRow("tab-save") << "tab" << save << false << data << true;
        QTest::newRow("tab-failed-save") << "tab" << save << true << data << false;
        QTest::newRow("load-cancel") << "load" << cancel << false << typed << false;
        QTest::newRow("load-discard") << "load" << discard << false << typed << true;
    }

    void unsavedWorkIsNeverLostSilently() {
        QFETCH(QString, path);
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        QFETCH(QString, question);
        QFETCH(bool, closed);
        QTemporaryDir dir;
        const QString script = WriteFile(dir, "s.ds", "x;");
        const QString data = WriteFile(dir, "d.bin", "\x01\x02");
        RecordingUserInterface ui;
        // The answer is set in advance, as the question comes up inside the close or load call and
        // is answered on the spot.
        ui.SaveAnswer = SaveChoice(answer);
        MainWindow main(ui);
        main.show();
        main.OpenScript(script);
        AnalyzerWindow* window = main.ActiveChild();
        window->scriptEditor()->selectAll();
        // This replaces the selected "x;", so the editor and s.ds on disk now differ.
        window->scriptEditor()->insertPlainText("uchar $a;"); // typed: the script is modified
        DataEditor* frame = window->ActiveFrame();
        if (path == "load") {
            frame->Session().Document().InsertBytes(0, std::vector<uint8_t>{9});
        } else {
            // The window's empty tab takes the file, so the frame fetched above is the one that
            // now holds d.bin. The write then turns 01 02 into 09 02 and makes it modified.
            window->LoadData(data);
            frame->Session().Document().WriteValue(0, std::vector<uint8_t>{9});
            // The last part of the name stays d.bin, so the question reads the same, but writing
            // fails because the folder does not exist.
            if (saveFails)
                frame->SetFileName(dir.filePath("missing/d.bin").toStdString());
        }

        // Whether the old work was given up shows differently on each path: close() returns true,
        // the last data tab is gone, or the same frame holds the new file's bytes.
        bool wentAway = false;
        if (path == "exit") {
            wentAway = main.close();
        } else if (path == "window") {
            wentAway = main.Area()->subWindowList().first()->close();
        } else if (path == "tab") {
            window->CloseData();
            wentAway = window->DataTabCount() == 0;
        } else {
            window->LoadData(data);
            wentAway = AllBytes(*frame) == QByteArray("\x01\x02");
        }

        QCOMPARE(wentAway, closed);
        QVERIFY(!ui.Messages.empty());
        // The question must come before anything else. A failed save then adds exactly one
        // message, an Error, for a total of two.
        QCOMPARE(ui.Messages.front(), (UserMessage{UserMessageKind::SaveQuestion, question.toStdString()}));
        QCOMPARE(ui.Messages.size(), saveFails ? 2u : 1u);
        if (saveFails)
            QCOMPARE(ui.Messages.back().Kind, UserMessageKind::Error);
        const bool saved = SaveChoice(answer) == SaveChoice::Save;
        // Closing a tab saves the data alone. In the failed-save rows of "exit" and "window" the
        // script is still written, because it is saved before the data fails.
        const bool scriptSaved = saved && (path == "exit" || path == "window");
        QCOMPARE(ReadFile(script), QByteArray(scriptSaved ? "uchar $a;" : "x;"));
        // In the failed-save rows the save went to the missing folder, so d.bin keeps 01 02. It
        // reads 09 02 only after a save that worked.
        QCOMPARE(ReadFile(data), QByteArray(saved && !saveFails ? "\x09\x02" : "\x01\x02"));
    }

    void endToEnd() {
        // The length is given because the second byte is zero and would otherwise end the literal.
        // The bytes 02 00 read as the little-endian ushort 2, so $b takes 10 and 20, and 30 is
        // left over.
        const QString data = WriteFile(home_, "e2e.bin", QByteArray("\x02\x00\x10\x20\x30", 5));
        RecordingUserInterface ui;
        MainWindow main(ui);
        AnalyzerWindow* window = main.NewScript();
        // The script is entered key by key, through the editor's typing rules. Its ushort both
        // appears in the tree as $count and sets n, the length of the array that follows.
        QTest::keyClicks(window->scriptEditor(), "uint n; n = ushort $count; uchar $b[n];");
        window->LoadData(data);
        window->pages()->setCurrentWidget(window->dataPage());
        main.UpdateActions();
        QVERIFY(window->applyScriptAction()->isEnabled());
        // The report lists the root, $count, the array and its two elements, 0x10 as 16 and 0x20
        // as 32. The unread fifth byte has no line.
        window->applyScriptAction()->trigger();
        DataEditor* frame = window->ActiveFrame();
        QCOMPARE(frame->TreeActions().BuildReport(),
                 (QStringList{"+e2e.bin", "    -ushort $count:2", "    +uchar $b[2]",
                              "        -uchar $b[0]:16", "        -uchar $b[1]:32"}));
        // Edit $b[1] in the inspector, then save the data.
        frame->treeView()->FocusNode(4);
        // Node 4 counts from the root at 0 through $count, $b and $b[0] to $b[1]. A single value
        // gives the inspector one item.
        QCOMPARE(frame->inspector()->ItemCount(), 1);
        // The text is read as hexadecimal. $b[1] lies at offset 3, behind the two bytes of $count
        // and the one of $b[0], so 0x20 there becomes 0x7F.
        frame->inspector()->EditItem(0, std::string("7F"));
        QVERIFY(frame->IsModified());
        QVERIFY(frame->SaveData());
        // One byte has changed and the file is still five long: bytes the script never read are
        // saved along with the rest.
        QCOMPARE(ReadFile(data), QByteArray("\x02\x00\x10\x7F\x30", 5));
        QVERIFY(ui.Messages.empty());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWorkbench)
#include "tst_workbench.moc"
