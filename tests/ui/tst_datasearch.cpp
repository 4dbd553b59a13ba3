// Find, find next and replace of the data editor frame, from the dialog's entries to the
// selection, the bytes and the messages.
#include "DataEditorTestSupport.h"

#include "hex/HexMessages.h"
#include "ui/dataeditor/FindDataDialog.h"
#include "ui/dataeditor/ReplaceDataDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>


using namespace bytrelle;
using namespace frametest;

// Lets the check state be a column type of the test table, which QTest stores as a QVariant.
Q_DECLARE_METATYPE(Qt::CheckState)

namespace {

// What the find dialog hands back for an entry typed with the "Find text" box in a state.
FindDataOptions FindEntry(const QString& typed, Qt::CheckState textBox, bool ignoreCase) {
    // The dialog is never shown: the test fills its widgets directly, and Store turns their state
    // into the options a search runs with.
    FindDataDialog dialog;
    dialog.findEdit()->setText(typed);
    dialog.isTextBox()->setCheckState(textBox);
    dialog.ignoreCaseBox()->setChecked(ignoreCase);
    FindDataOptions options;
    dialog.Store(options);
    return options;
}

// Makes the options of a replace dialog filled with both texts. Replacing everything is chosen by
// a click on its button, which has to come before Store so that the choice is in the options;
// without the click one match is replaced.
ReplaceDataOptions ReplaceEntry(const QString& find, const QString& replace, bool all) {
    ReplaceDataDialog dialog;
    dialog.findEdit()->setText(find);
    dialog.replaceEdit()->setText(replace);
    if (all)
        dialog.replaceAllButton()->click();
    ReplaceDataOptions options;
    dialog.Store(options);
    return options;
}

// Both ends are inclusive: a match of five bytes at the start of the data has start 0 and end 4.
struct Selection {
    qint64 caret, start, end;
};

Selection SelectionOf(const DataEditor& frame) {
    const HexDocument& document = frame.Session().Document();
    return {document.CaretOffset(), document.SelectionStart(), document.SelectionEnd()};
}

} // namespace

class DataSearchTest : public QObject {
    Q_OBJECT

private slots:
    void find_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::CheckState>("textBox");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<qint64>("start"); // -1: "No match found."
        QTest::addColumn<qint64>("end");

        // The bytes serve both readings of the same entry. As text "41 42" lies at 0 to 4; as the
        // hex bytes 41 and 42 it is the "AB" at 5 to 6. The row's result therefore tells which
        // reading was used.
        const QByteArray digits("41 42AB");
        QTest::newRow("hex-looking-undecided-searches-two-bytes") << digits << "41 42" << Qt::PartiallyChecked << false << 5ll << 6ll;
        QTest::newRow("checked-searches-five-characters") << digits << "41 42" << Qt::Checked << false << 0ll << 4ll;
        // A comma separates hex bytes just as a blank does.
        QTest::newRow("unchecked-searches-hex-bytes") << digits << "41,42" << Qt::Unchecked << false << 5ll << 6ll;
        // With the box undecided the entry itself decides: "Hi" does not look like hex, so it is
        // searched as text.
        QTest::newRow("not-hex-looking-is-text-ignoring-case") << QByteArray("zz hI") << "Hi" << Qt::PartiallyChecked << true << 3ll << 4ll;
        QTest::newRow("ignore-case-matches-upper-case") << QByteArray("zz HI") << "Hi" << Qt::PartiallyChecked << true << 3ll << 4ll;
        QTest::newRow("case-kept-without-ignore-case") << QByteArray("zz hI") << "Hi" << Qt::PartiallyChecked << false << -1ll << -1ll;
    }

    void find() {
        QFETCH(QByteArray, data);
        QFETCH(QString, typed);
        QFETCH(Qt::CheckState, textBox);
        QFETCH(bool, ignoreCase);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        auto frame = FrameWith(data);
        // StartFind works from the stored options, so they are put in place first.
        frame->Search().FindOptions() = FindEntry(typed, textBox, ignoreCase);
        frame->Search().StartFind();

        const Selection at = SelectionOf(*frame);
        // A failed search gives exactly one error message and leaves the caret at 0, where it was.
        // The return skips the checks that need a match.
        if (start < 0) {
            QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Error, hexmsg::kNoMatchFound}}));
            QCOMPARE(at.caret, 0);
            return;
        }
        QVERIFY(frame.ui->Messages.empty());
        QCOMPARE(at.start, start);
        QCOMPARE(at.end, end);
        QCOMPARE(at.caret, end); // the caret on the match's last byte
    }

    // With the box unchecked the entry is read as hex, and "xyz" leaves no bytes to search for.
    // The search then ends without even the message for no match, and Find next stays unavailable.
    void hexTextWithoutDigitsSearchesNothing() {
        auto frame = FrameWith(QByteArray("abc"));
        frame->Search().FindOptions() = FindEntry("xyz", Qt::Unchecked, false);
        frame->Search().StartFind();
        QVERIFY(frame->Search().FindOptions().Data.empty());
        QVERIFY(frame.ui->Messages.empty());
        QVERIFY(!frame->CanExecute(DocumentCommand::FindNext));
    }

    void replace_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("information"); // empty: none

        // The length 3 is given because a QByteArray made from a plain literal would end at its
        // first zero byte. Here 00 01 00 loses both zeros and 01 is left.
        QTest::newRow("all-by-nothing-deletes-every-match") << QByteArray("\x00\x01\x00", 3) << 0ll << "00" << "" << true << QByteArray("\x01") << "2 replacemets.";
        QTest::newRow("all-starts-at-zero-whatever-the-caret") << QByteArray("\x00\x01\x00", 3) << 2ll << "00" << "FF" << true << QByteArray("\xFF\x01\xFF") << "2 replacemets.";
        // From caret 1 the next 00 is at offset 2, so the one at 0 stays. Replacing a single match
        // brings no message.
        QTest::newRow("one-starts-at-the-caret") << QByteArray("\x00\x01\x00", 3) << 1ll << "00" << "ab" << false << QByteArray("\x00\x01\xAB", 3) << "";
        // The search goes on behind the inserted bytes: each of the two x becomes xx, which makes
        // four. Resuming inside the replacement would find the new x again and never finish.
        QTest::newRow("longer-replacement-resumes-behind-it") << QByteArray("xx") << 0ll << "x" << "xx" << true << QByteArray("xxxx") << "2 replacemets.";
    }

    void replace() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, caret);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(bool, all);
        QFETCH(QByteArray, expected);
        QFETCH(QString, information);
        auto frame = FrameWith(data);
        // A single replacement starts at the caret, so the caret has to be set before
        // StartReplace.
        frame->Session().Document().SetCaretOffset(caret);
        frame->Search().ReplaceOptions() = ReplaceEntry(find, replace, all);
        frame->Search().StartReplace();
        QCOMPARE(AllBytes(*frame), expected);
        std::vector<UserMessage> messages;
        // A row without a text expects an empty list, so an unexpected message fails the test as
        // much as a missing one.
        if (!information.isEmpty())
            messages.push_back({UserMessageKind::Information, information.toStdString()});
        QCOMPARE(frame.ui->Messages, messages);
    }

    // The last 00 is at offset 2 and the caret at 3. The search does not wrap round to the start,
    // so it reports no match and the bytes stay as they were.
    void replaceFromBehindTheLastMatchFails() {
        const QByteArray data("\x00\x01\x00\x01", 4);
        auto frame = FrameWith(data);
        frame->Session().Document().SetCaretOffset(3);
        frame->Search().ReplaceOptions() = ReplaceEntry("00", "", false);
        frame->Search().StartReplace();
        QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Error, hexmsg::kNoMatchFound}}));
        QCOMPARE(AllBytes(*frame), data);
    }
};

QTEST_MAIN(DataSearchTest)
#include "tst_datasearch.moc"
