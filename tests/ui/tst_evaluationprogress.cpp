// Long evaluations: the progress dialog appears only after a while, and Cancel stops the
// evaluation like an evaluation error while the tree keeps what was decoded.
#include "DataEditorTestSupport.h"

#include "model/ResultTree.h"
#include "ui/dataeditor/EvaluationProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

using namespace bytrelle;
using namespace frametest;

class EvaluationProgressTest : public QObject {
    Q_OBJECT

private slots:
    void quietAtFirstThenShownAndCancellable() {
        EvaluationProgress progress(nullptr, 1000);
        QVERIFY(!progress.Report(10));
        QVERIFY(!progress.Shown());
        QTest::qWait(EvaluationProgress::kDelayMs + 100);
        QVERIFY(!progress.Report(500));
        QVERIFY(progress.Shown());
        QVERIFY(progress.Dialog()->labelText().contains("500"));
        progress.Dialog()->cancel();
        QVERIFY(progress.Report(600));
        QVERIFY(progress.Hook()(700));
    }

    void cancelStopsALongApply() {
        auto frame = FrameWith(QByteArray("\x01\x02\x03\x04"));
        // Press Cancel as soon as the dialog is up.
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
                    dialog->cancel();
        });
        presser.start(50);
        QVERIFY(!frame->ApplyScript("uint i; uchar $a; while (1 == 1) { i = i + 1; }").Rejected());
        QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Message, "Evaluation cancelled"}}));
        QCOMPARE(frame->BuildReport().mid(0, 2), (QStringList{"+Noname", "    -uchar $a:1"}));
    }
};

QTEST_MAIN(EvaluationProgressTest)
#include "tst_evaluationprogress.moc"
