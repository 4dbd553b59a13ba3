// The data editor and another program at work on its file: the change is reported as soon as
// the file watcher sees it, and Save then asks instead of writing over it; a file with other
// hard links asks whether to keep them.
#include "DataEditorTestSupport.h"

#include "session/SaveQuestions.h"
#include "ui/dataeditor/DataEditorMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bytrelle;
using namespace frametest;

// Qt Test stores data columns in QVariant, so a type used with addColumn and QFETCH must be a
// declared metatype.
Q_DECLARE_METATYPE(bytrelle::ChangedFileChoice)
Q_DECLARE_METATYPE(bytrelle::HardLinkChoice)

namespace {

// A failed QVERIFY marks the running test as failed but returns only from this helper, not from
// its caller. The file is closed, and so flushed, when the function returns.
void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so the callers compare with content that is not
// empty.
QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the path into the message's place marker, giving the exact text that the user interface
// should have received.
std::string Filled(const char* text, const QString& path) { return QString::fromUtf8(text).arg(path).toStdString(); }

// Looks for kind and text anywhere in the list, so other messages before or after do not matter.
bool Recorded(const RecordingUserInterface& ui, UserMessageKind kind, const std::string& text) {
    for (const UserMessage& message : ui.Messages)
        if (message.Kind == kind && message.Text == text)
            return true;
    return false;
}

} // namespace

class ChangedFileTest : public QObject {
    Q_OBJECT

private slots:
    // The flag says whether the other program's bytes displace the unsaved edit.
    void changeIsReportedAndSaveAsks_data() {
        QTest::addColumn<ChangedFileChoice>("answer");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("cancel") << ChangedFileChoice::Cancel << false;
        QTest::newRow("reload") << ChangedFileChoice::Reload << true;
    }

    void changeIsReportedAndSaveAsks() {
        QFETCH(ChangedFileChoice, answer);
        QFETCH(bool, reloaded);
        QTemporaryDir folder;
        const QString path = folder.filePath("data.bin");
        WriteFileBytes(path, "original");
        // Modified long ago, so that the other program's write changes the time.
        const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        // Sets the access time and the modification time, in that order.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

        TestFrame frame;
        frame.ui->ChangedFileAnswer = answer;
        frame->LoadFile(path.toStdString());
        // A single byte: the literal becomes a QByteArray, which leaves out the terminating zero.
        frame->Session().Document().WriteValue(0, ToVector("O"));
        QCOMPARE(AllBytes(*frame), QByteArray("Original")); // read, as a view showing them would

        // Opened without truncation and written in place, so the path still names the same file.
        // The nine new bytes cover the eight old ones and make the file one byte longer.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, "REWRITTEN", 9, 0), ssize_t{9});
        ::close(fd);

        const std::string notice = Filled(editormsg::kFileChangedNotice, path);
        // The watcher reports through the event loop, so this keeps processing events until the
        // notice arrives or the wait times out.
        QTRY_VERIFY(Recorded(*frame.ui, UserMessageKind::Information, notice));

        // False for both answers: neither cancelling nor reloading writes the document to the
        // file, as the file's content below confirms.
        QVERIFY(!frame->SaveData());
        QVERIFY(Recorded(*frame.ui, UserMessageKind::ChangedFileQuestion,
                         Filled(savemsg::kFileChangedQuestion, path)));
        QCOMPARE(ReadFileBytes(path), QByteArray("REWRITTEN"));
        // Cancel keeps the edit, so the document is still modified; Reload drops it for the file's
        // bytes, leaving nothing to save.
        QCOMPARE(frame->IsModified(), !reloaded);
        QCOMPARE(AllBytes(*frame), reloaded ? QByteArray("REWRITTEN") : QByteArray("Original"));
        if (reloaded) { // the reloaded file is the one saved over from now on
            frame->Session().Document().WriteValue(0, ToVector("r"));
            QVERIFY(frame->SaveData());
            QCOMPARE(ReadFileBytes(path), QByteArray("rEWRITTEN"));
        }
    }

    void ownSaveIsNoChange() {
        QTemporaryDir folder;
        const QString path = folder.filePath("data.bin");
        WriteFileBytes(path, "abc");
        TestFrame frame;
        frame->LoadFile(path.toStdString());
        frame->Session().Document().WriteValue(0, ToVector("A"));
        QVERIFY(frame->SaveData());
        // The second save is the telling one: if the first had left the old state of the file on
        // record, this one would take the program's own write for a foreign change, ask, and get
        // the preset Cancel.
        frame->Session().Document().WriteValue(1, ToVector("B"));
        QVERIFY(frame->SaveData());
        QTest::qWait(200); // time for the watcher to report the renames
        QCOMPARE(ReadFileBytes(path), QByteArray("ABc"));
        QVERIFY(frame.ui->Messages.empty());
    }

    void hardLinksAreKeptOrBrokenAsAnswered_data() {
        QTest::addColumn<HardLinkChoice>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("otherName");
        // With Keep both names still lead to one file, so the other name shows Abc too. With Break
        // the saved name gets a file of its own and the other keeps abc.
        QTest::newRow("keep") << HardLinkChoice::Keep << true << QByteArray("Abc");
        QTest::newRow("break") << HardLinkChoice::Break << true << QByteArray("abc");
        QTest::newRow("cancel") << HardLinkChoice::Cancel << false << QByteArray("abc");
    }

    void hardLinksAreKeptOrBrokenAsAnswered() {
        QFETCH(HardLinkChoice, answer);
        QFETCH(bool, saved);
        QFETCH(QByteArray, otherName);
        QTemporaryDir folder;
        const QString path = folder.filePath("data.bin");
        const QString other = folder.filePath("other.bin");
        WriteFileBytes(path, "abc");
        // Gives the same file a second name, so its link count is two before it is loaded.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        TestFrame frame;
        frame.ui->HardLinkAnswer = answer;
        frame->LoadFile(path.toStdString());
        frame->Session().Document().WriteValue(0, ToVector("A"));
        QCOMPARE(frame->SaveData(), saved);
        // Compares the whole list: the question is asked exactly once and nothing else is shown.
        QCOMPARE(frame.ui->Messages,
                 (std::vector<UserMessage>{{UserMessageKind::HardLinkQuestion, Filled(savemsg::kHardLinksQuestion, path)}}));
        QCOMPARE(ReadFileBytes(path), saved ? QByteArray("Abc") : QByteArray("abc"));
        QCOMPARE(ReadFileBytes(other), otherName);
        // A cancelled save must leave the edit marked as unsaved.
        QCOMPARE(frame->IsModified(), !saved);
    }
};

QTEST_MAIN(ChangedFileTest)
#include "tst_changedfile.moc"
