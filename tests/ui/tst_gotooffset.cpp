// Goto offset of the data editor: the caret moves to the target (the expressions themselves are
// tested beside the hex document), and a bad amount leaves the caret where it was.
#include "DataEditorTestSupport.h"


#include <QTest>

#include <stdexcept>

using namespace bytrelle;
using namespace frametest;

class GotoOffsetTest : public QObject {
    Q_OBJECT

private slots:
    void frameMovesTheCaret() {
        auto frame = FrameWith(QByteArray(100, 'x'));
        frame->hexView()->document().SetCaretOffset(2);
        frame->GotoTo("+0x10");
        QCOMPARE(frame->hexView()->document().CaretOffset(), 18);
        QCOMPARE(frame->GotoText(), QString("+0x100"));
    }

    void badAmountFailsAndKeepsTheCaret() {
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
