// Long tasks: the progress dialog appears only after a while. Cancel stops an evaluation like an
// evaluation error while the tree keeps what was decoded; it stops a search, which then changes
// nothing, and the window answers while the search runs.
#include "DataEditorTestSupport.h"

#include "result/ResultTree.h"
#include "ui/dataeditor/TaskProgress.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace bytrelle;
using namespace frametest;

namespace {

// Presses Cancel on the progress dialog as soon as it is up, and counts its own ticks: the
// event loop's answers.
class CancelPresser {
public:
    CancelPresser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ++ticks;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                    caption = dialog->windowTitle();
                    dialog->cancel();
                }
        });
        timer_.start(20);
    }
    int ticks = 0;
    QString caption; // of the dialog cancelled

private:
    QTimer timer_;
};

// A frame over a sparse file far too large to search in half a second.
TestFrame FrameOverLargeFile(const QTemporaryDir& dir) {
    QFile file(dir.filePath("large.bin"));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64{64} << 30))
        return {};
    file.close();
    TestFrame frame;
    frame->LoadFile(file.fileName().toStdString());
    return frame;
}

} // namespace

class TaskProgressTest : public QObject {
    Q_OBJECT

private slots:
    void quietAtFirstThenShownAndCancellable() {
        TaskProgress progress(nullptr, 1000);
        QVERIFY(!progress.Report(10));
        QVERIFY(!progress.Shown());
        QTest::qWait(TaskProgress::kDelayMs + 100);
        QVERIFY(!progress.Report(500));
        QVERIFY(progress.Shown());
        QVERIFY(progress.Dialog()->labelText().contains("500"));
        progress.Dialog()->cancel();
        QVERIFY(progress.Report(600));
        QVERIFY(progress.Hook()(EvaluationProgress{700, 0}));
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
        QCOMPARE(frame->TreeActions().BuildReport().mid(0, 2), (QStringList{"+Noname", "    -uchar $a:1"}));
    }

    void cancelledFindChangesNothingWhileTheWindowAnswers() {
        QTemporaryDir dir;
        TestFrame frame = FrameOverLargeFile(dir);
        QVERIFY(frame->Session().Document().DataSize() > 0);
        frame->Session().Document().SetCaretOffset(5);
        frame->Search().FindOptions().Data = {'n', 'e', 'e', 'd', 'l', 'e'};
        CancelPresser presser;
        frame->Search().FindNextInData();
        QCOMPARE(presser.caption, QString("Find"));
        QVERIFY2(presser.ticks >= 10, qPrintable(QString::number(presser.ticks)));
        QCOMPARE(frame->Session().Document().CaretOffset(), 5);
        QCOMPARE(frame->Session().Document().SelectionCount(), 0u);
        QVERIFY(frame.ui->Messages.empty());
    }

    void cancelledReplaceAllChangesNothing() {
        QTemporaryDir dir;
        TestFrame frame = FrameOverLargeFile(dir);
        QVERIFY(frame->Session().Document().DataSize() > 0);
        ReplaceDataOptions& options = frame->Search().ReplaceOptions();
        options.FindIsText = options.ReplaceIsText = true;
        options.FindText = "needle";
        options.ReplaceText = "pin";
        options.FindData = {'n', 'e', 'e', 'd', 'l', 'e'};
        options.ReplaceData = {'p', 'i', 'n'};
        options.ReplaceAll = true;
        CancelPresser presser;
        frame->Search().StartReplace();
        QCOMPARE(presser.caption, QString("Replace"));
        QVERIFY(!frame->IsModified());
        QVERIFY(!frame->Session().Document().CanUndo());
        QVERIFY(frame.ui->Messages.empty());
    }
};

QTEST_MAIN(TaskProgressTest)
#include "tst_taskprogress.moc"
