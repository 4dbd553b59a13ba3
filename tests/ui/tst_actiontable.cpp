// The action table: rows become actions whose rules run on Update and after every action the
// table ran; document commands go through the router.
#include "ui/common/ActionTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QtTest>

#include <vector>

using namespace bytrelle;

class ActionTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowsBecomeActions() {
        QWidget owner;
        ActionTable table(&owner);
        QAction* open = table.Add({.name = "open", .caption = "&Open...", .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O)});
        QAction* load = table.Add({.name = "load", .hint = "Load Data"});
        QCOMPARE(table.Action("open"), open);
        // An unknown name gives null rather than an error, so callers can probe for an action.
        QCOMPARE(table.Action("missing"), nullptr);
        QCOMPARE(open->objectName(), QString("open"));
        // With no hint given, the tooltip is the caption without its & mnemonic mark; the dots
        // stay.
        QCOMPARE(open->toolTip(), QString("Open..."));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QVERIFY(!open->isCheckable());
        QCOMPARE(load->toolTip(), QString("Load Data"));
        QCOMPARE(load->iconText(), QString("Load Data")); // no menu text: the tool button reads the hint
        // The owner is only the parent, which deletes the actions with it. They are not added to
        // the widget's own action list, so placing them is a separate step.
        QVERIFY(owner.actions().isEmpty());
        QCOMPARE(open->parent(), &owner);
    }

    void rulesRunOnUpdateAndAfterEveryAction() {
        QWidget owner;
        bool ready = false;
        int flips = 0;
        ActionTable table(&owner);
        // Having a checkedWhen rule is what makes this action checkable; no separate flag is set.
        QAction* flip = table.Add({.name = "flip", .caption = "Flip", .handler = [&] {
                                       ready = !ready;
                                       ++flips;
                                   },
                                   .checkedWhen = [&] { return ready; }});
        QAction* go = table.Add({.name = "go", .caption = "Go", .enabledWhen = [&] { return ready; }});
        QAction* always = table.Add({.name = "always", .caption = "Always"});
        table.Update();
        QVERIFY(flip->isCheckable());
        QVERIFY(!flip->isChecked());
        QVERIFY(!go->isEnabled());
        QVERIFY(always->isEnabled());
        // The handler runs first and turns ready to true, then the table runs its rules again:
        // flip becomes checked and go enabled without a call to Update.
        flip->trigger();
        QCOMPARE(flips, 1);
        QVERIFY(flip->isChecked());
        QVERIFY(go->isEnabled());
        // Changed behind the table's back: the rules are polled, not notified, so the actions stay
        // stale until Update.
        ready = false;
        QVERIFY(go->isEnabled()); // until the next update
        table.Update();
        QVERIFY(!go->isEnabled());
        QVERIFY(!flip->isChecked());
    }

    void commandsGoThroughTheRouter() {
        QWidget owner;
        std::vector<DocumentCommand> ran;
        bool canPaste = true;
        // The router is a pair of callbacks: canExecute decides whether a command's action is
        // enabled, execute runs it. Here execute also clears canPaste, which lets the test see the
        // enabled state being asked for again afterwards.
        ActionTable table(&owner, {.canExecute = [&](DocumentCommand command) {
                                       return command != DocumentCommand::Paste || canPaste;
                                   },
                                   .execute = [&](DocumentCommand command) {
                                       ran.push_back(command);
                                       canPaste = false;
                                   }});
        QAction* paste = table.Add({.name = "paste", .caption = "Paste", .command = DocumentCommand::Paste});
        table.Update();
        QVERIFY(paste->isEnabled());
        // One trigger records a single Paste, and the refresh that follows finds canPaste false
        // and disables the action.
        paste->trigger();
        QCOMPARE(ran, std::vector<DocumentCommand>{DocumentCommand::Paste});
        QVERIFY(!paste->isEnabled());
    }

    void placeAddsInOrderWithSeparators() {
        QWidget owner;
        ActionTable table(&owner);
        for (const char* name : {"a", "b", "c"}) table.Add({.name = name, .caption = name});
        QMenu menu;
        // Names are looked up among the actions added before, and an empty string stands for a
        // separator. The last one is kept even though no action follows it.
        table.Place(&menu, {"a", "", "b", "c", ""});
        QStringList seen;
        for (QAction* action : menu.actions()) seen << (action->isSeparator() ? QString("-") : action->objectName());
        QCOMPARE(seen, (QStringList{"a", "-", "b", "c", "-"}));
    }
};

// Supplies main with a QApplication, which the widgets in these tests need.
QTEST_MAIN(ActionTableTest)
#include "tst_actiontable.moc"
