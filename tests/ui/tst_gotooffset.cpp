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
        frame->Session().Document().SetCaretOffset(2);
        frame->Search().GotoTo("+0x10");
        QCOMPARE(frame->Session().Document().CaretOffset(), 18);
        QCOMPARE(frame->Search().GotoText(), QString("+0x100"));
    }

    void badAmountFailsAndKeepsTheCaret() {
        auto frame = FrameWith(QByteArray(100, 'x'));
        frame->Session().Document().SetCaretOffset(7);
        QString failure;
        try {
            frame->Search().GotoTo("+12x");
        } catch (const std::invalid_argument& e) {
            failure = e.what();
        }
        QCOMPARE(failure, QString("Invalid character x, cannot convert using radix ah"));
        QCOMPARE(frame->Session().Document().CaretOffset(), 7);
    }

    void noDataGoesNowhere() {
        auto frame = FrameWith({});
        frame->Search().GotoTo("junk");
        QCOMPARE(frame->Session().Document().CaretOffset(), 0);
    }
};

QTEST_MAIN(GotoOffsetTest)
#include "tst_gotooffset.moc"
