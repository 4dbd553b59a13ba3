// The data editor over a sparse file of 4.25 GiB: a node that reaches beyond 4 GiB selects its
// bytes, shows its range in the status text, and the hex caret there focuses it.
#include "DataEditorTestSupport.h"

#include "result/ResultTree.h"
#include "ui/dataeditor/ResultTreeView.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace bytrelle;

class LargeDataTest : public QObject {
    Q_OBJECT

    static constexpr qint64 kFar = 0x110000000; // 4.25 GiB

private slots:
    void rangeBeyondFourGiBBothWays() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("large.bin").toStdString();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, kFar + 8), 0);
        ::close(fd);

        frametest::TestFrame test;
        DataEditor& frame = *test;
        frame.LoadFile(path);
        QVERIFY(frame.ApplyScript("uchar $a;").Ok());
        ResultTree& tree = frame.Tree();
        const NodeId rest = 2;
        QCOMPARE(QString::fromStdString(tree.NodeText(rest)), QString("Unprocessed Data"));

        frame.treeView()->FocusNode(rest);
        HexDocument& document = frame.Session().Document();
        QCOMPARE(document.SelectionStart(), qint64{1});
        QCOMPARE(document.SelectionEnd(), kFar + 7);
        QCOMPARE(frame.StatusText(), QString("0x1-0x110000008"));

        document.SetCaretOffset(0);
        QCOMPARE(frame.treeView()->FocusedNode(), NodeId{1});
        document.SetCaretOffset(kFar + 2);
        QCOMPARE(frame.treeView()->FocusedNode(), rest);
    }
};

QTEST_MAIN(LargeDataTest)
#include "tst_largedata.moc"
