// The data editor's find and replace dialogs: the three-state text boxes (the hex-looking rule
// itself is tested with the search), the enabled buttons and the presets from the last options.
#include "ui/dataeditor/FindDataDialog.h"
#include "ui/dataeditor/ReplaceDataDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bytrelle;

// Qt Test keeps the cells of a data table by metatype, so the "box" column of findStores needs
// Qt::CheckState registered before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Qt::CheckState)

class DataDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Loading default options leaves the box partially checked, which stands for "decide from the
    // text". One typed character is enough to enable the button, even though "4" is only half a
    // hex byte.
    void findStartsUndecidedAndDisabled() {
        FindDataDialog dialog;
        dialog.Load({});
        QCOMPARE(dialog.windowTitle(), QString("Find"));
        QCOMPARE(dialog.isTextBox()->checkState(), Qt::PartiallyChecked);
        QVERIFY(!dialog.findButton()->isEnabled());
        QTest::keyClicks(dialog.findEdit(), "4");
        QVERIFY(dialog.findButton()->isEnabled());
    }

    // No Load is called, so the first expected state also shows that a new dialog starts partially
    // checked: from there Qt's tristate order goes on to checked, unchecked and back.
    void findTextBoxCyclesThroughThreeStates() {
        FindDataDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked};
        for (const Qt::CheckState state : expected) {
            // The click lands near the left edge, on the indicator, because the middle of a wide
            // check box can lie beyond its label, where a click does nothing.
            QTest::mouseClick(dialog.isTextBox(), Qt::LeftButton, {}, QPoint(6, dialog.isTextBox()->height() / 2));
            QCOMPARE(dialog.isTextBox()->checkState(), state);
        }
    }

    // The rows pair the same texts with different box states. Only the partially checked box lets
    // the text decide; the other two states override it.
    void findStores_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::CheckState>("box");
        QTest::addColumn<bool>("isText");
        QTest::newRow("undecided-hex-looking-is-hex") << "0A 0B" << Qt::PartiallyChecked << false;
        QTest::newRow("undecided-with-comma-is-text") << "0A,0B" << Qt::PartiallyChecked << true;
        // Blanks alone hold no hex digit, so an undecided box takes them as text to search for,
        // and the button stays enabled for them too.
        QTest::newRow("undecided-blanks-are-text") << "   " << Qt::PartiallyChecked << true;
        QTest::newRow("checked-is-text") << "0A 0B" << Qt::Checked << true;
        // The comma makes this entry text when undecided, yet an unchecked box still stores it as
        // hex.
        QTest::newRow("unchecked-is-hex") << "0A,0B" << Qt::Unchecked << false;
    }

    void findStores() {
        QFETCH(QString, typed);
        QFETCH(Qt::CheckState, box);
        QFETCH(bool, isText);
        FindDataDialog dialog;
        dialog.findEdit()->setText(typed);
        dialog.isTextBox()->setCheckState(box);
        dialog.ignoreCaseBox()->setChecked(true);
        QVERIFY(dialog.findButton()->isEnabled());
        FindDataOptions options;
        dialog.Store(options);
        QCOMPARE(QString::fromStdString(options.Text), typed);
        QCOMPARE(options.IsText, isText);
        // Data holds the typed characters and not the parsed hex values, whatever IsText says: "0A
        // 0B" gives the five bytes 30 41 20 30 42, not the two bytes 0A 0B.
        QCOMPARE(options.Data, std::vector<uint8_t>(options.Text.begin(), options.Text.end()));
        QVERIFY(options.IgnoreCase);
    }

    // "41" would pass for hex if the box were undecided, so a checked box can only come from the
    // stored IsText.
    void findPresetFromLastOptions() {
        FindDataOptions last;
        last.Text = "41";
        last.IsText = true;
        FindDataDialog dialog;
        dialog.Load(last);
        QCOMPARE(dialog.findEdit()->text(), QString("41"));
        QCOMPARE(dialog.isTextBox()->checkState(), Qt::Checked);
        QVERIFY(dialog.findButton()->isEnabled());
        last.IsText = false;
        // A second dialog is used so that no state left by the first Load can influence the
        // result.
        FindDataDialog again;
        again.Load(last);
        QCOMPARE(again.isTextBox()->checkState(), Qt::Unchecked);
    }

    // Only the search entry enables the two buttons. Text in the replacement alone changes
    // nothing, and an empty replacement is allowed.
    void replaceButtonsFollowTheSearchEntry() {
        ReplaceDataDialog dialog;
        dialog.Load({});
        QCOMPARE(dialog.windowTitle(), QString("Replace"));
        QCOMPARE(dialog.findIsTextBox()->checkState(), Qt::PartiallyChecked);
        QCOMPARE(dialog.replaceIsTextBox()->checkState(), Qt::PartiallyChecked);
        QVERIFY(!dialog.replaceButton()->isEnabled());
        QVERIFY(!dialog.replaceAllButton()->isEnabled());
        dialog.replaceEdit()->setText("1");
        QVERIFY(!dialog.replaceButton()->isEnabled());
        dialog.findEdit()->setText("1");
        QVERIFY(dialog.replaceButton()->isEnabled());
        QVERIFY(dialog.replaceAllButton()->isEnabled());
    }

    void replaceStores_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("findIsText");
        QTest::addColumn<bool>("replaceIsText");
        // Each entry is judged by itself: "00" looks like hex, while the empty replacement does
        // not and becomes text.
        QTest::newRow("empty-replacement-undecided-is-text") << "00" << "" << false << false << true;
        QTest::newRow("hex-both") << "00" << "0a 0b" << false << false << false;
        QTest::newRow("text-both-replace-all") << "x," << "y," << true << true << true;
    }

    void replaceStores() {
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(bool, all);
        QFETCH(bool, findIsText);
        QFETCH(bool, replaceIsText);
        // Neither box is touched, so both IsText results follow from the entries alone.
        ReplaceDataDialog dialog;
        dialog.findEdit()->setText(find);
        dialog.replaceEdit()->setText(replace);
        (all ? dialog.replaceAllButton() : dialog.replaceButton())->click();
        // The dialog is never run with exec; the click alone has to accept it. Store is called
        // afterwards because ReplaceAll depends on which button was clicked.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ReplaceDataOptions options;
        dialog.Store(options);
        QCOMPARE(options.ReplaceAll, all);
        QCOMPARE(options.FindIsText, findIsText);
        QCOMPARE(options.ReplaceIsText, replaceIsText);
        QCOMPARE(QString::fromStdString(options.FindText), find);
        QCOMPARE(options.ReplaceData, std::vector<uint8_t>(options.ReplaceText.begin(), options.ReplaceText.end()));
    }

    // The stored ReplaceIsText is dropped when there is no replacement text, so the box starts
    // undecided and the next entry is judged afresh.
    void replacePresetLeavesEmptyEntriesUndecided() {
        ReplaceDataOptions last;
        last.FindText = "41";
        last.FindIsText = true;
        last.ReplaceIsText = true; // with an empty replacement: not shown
        last.IgnoreCase = true;
        ReplaceDataDialog dialog;
        dialog.Load(last);
        QCOMPARE(dialog.findIsTextBox()->checkState(), Qt::Checked);
        QCOMPARE(dialog.replaceIsTextBox()->checkState(), Qt::PartiallyChecked);
        QVERIFY(dialog.ignoreCaseBox()->isChecked());
    }
};

QTEST_MAIN(DataDialogsTest)
#include "tst_datadialogs.moc"
