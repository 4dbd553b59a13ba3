// Goto offset of the data editor: the four modes, the radix markers, the clamp, and a bad
// amount that leaves the caret where it was.
#include "DataEditorTestSupport.h"

#include "RecordingUserInterface.h"
#include "ui/dataeditor/GotoOffset.h"

#include <QTest>

#include <stdexcept>

using namespace bytrelle;
using namespace frametest;

class GotoOffsetTest : public QObject {
    Q_OBJECT

private slots:
    void target_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("target");
        QTest::newRow("bang-zero-is-the-last-byte") << "!0" << 5ll << 100ll << 99ll;
        QTest::newRow("bang-counts-back") << "!0x10" << 5ll << 100ll << 83ll;
        QTest::newRow("plus-hex-moves-forward") << "+0x10" << 5ll << 100ll << 21ll;
        QTest::newRow("minus-stops-at-zero") << "-5" << 2ll << 100ll << 0ll;
        QTest::newRow("absolute-clamps-to-last-byte") << "200" << 0ll << 100ll << 99ll;
        QTest::newRow("dollar-is-hex") << "$1F" << 0ll << 100ll << 31ll;
        QTest::newRow("h-suffix-is-hex") << "20h" << 0ll << 100ll << 32ll;
        QTest::newRow("o-is-octal") << "17o" << 0ll << 100ll << 15ll;
        QTest::newRow("percent-is-binary") << "%101" << 0ll << 100ll << 5ll;
        QTest::newRow("huge-plus-clamps") << "+0xFFFFFFFFFFFFFFFF" << 3ll << 100ll << 99ll;
        QTest::newRow("huge-minus-clamps") << "-0xFFFFFFFFFFFFFFFF" << 3ll << 100ll << 0ll;
    }

    void target() {
        QFETCH(QString, expression);
        QFETCH(qint64, caret);
        QFETCH(qint64, size);
        QFETCH(qint64, target);
        QCOMPARE(GotoTarget(expression.toStdString(), caret, size), target);
    }

    void frameMovesTheCaret() {
        auto frame = FrameWith(QByteArray(100, 'x'));
        frame->hexView()->document().SetCaretOffset(2);
        frame->GotoTo("+0x10");
        QCOMPARE(frame->hexView()->document().CaretOffset(), 18);
        QCOMPARE(frame->GotoText(), QString("+0x100"));
    }

    void badAmountFailsAndKeepsTheCaret() {
        RecordingUserInterface ui;
        ScopedUserInterface scope(ui);
        auto frame = FrameWith(QByteArray(100, 'x'));
        frame->hexView()->document().SetCaretOffset(7);
        QString failure;
        try {
            frame->GotoTo("+12x");
        } catch (const std::invalid_argument& e) {
            failure = e.what();
        }
        QCOMPARE(failure, QString("Invalid character x, cannot convert using radix ah"));
        QCOMPARE(frame->hexView()->document().CaretOffset(), 7);
    }

    void noDataGoesNowhere() {
        auto frame = FrameWith({});
        frame->GotoTo("junk");
        QCOMPARE(frame->hexView()->document().CaretOffset(), 0);
    }
};

QTEST_MAIN(GotoOffsetTest)
#include "tst_gotooffset.moc"
