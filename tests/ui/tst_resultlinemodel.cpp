// The line model of the result tree, checked by QAbstractItemModelTester over a decoded tree,
// and across the changes a new analysis and a deletion make.
#include "result/ResultTree.h"
#include "session/DataSession.h"
#include "ui/dataeditor/ResultLineModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace bytrelle;

namespace {

constexpr const char* kScript = "struct P { uchar x; uchar y; }; uchar $a; P $p; P $q[2]; ushort $s;";

// A data session over 11 bytes 1, 2, ... 11 with the script applied, its tree shown by a line
// model that QAbstractItemModelTester checks across every change.
struct Decoded {
    Decoded() {
        tree.AddChangeBeginHandler([this] { model.BeginChange(); });
        tree.AddChangeEndHandler([this] { model.EndChange(); });
        tree.AddNodeChangedHandler([this](NodeId node) { model.NodeChanged(node); });
        session.OpenBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QVERIFY(session.Apply(kScript).diagnostic.Ok());
    }

    DataSession session;
    ResultTree& tree = session.Tree();
    ResultLineModel model{tree};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

QStringList Lines(const QAbstractItemModel& model) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.index(row, 0).data().toString();
    return lines;
}

} // namespace

class ResultLineModelTest : public QObject {
    Q_OBJECT

private slots:
    void lineModelShowsNodesInPreOrder() {
        Decoded decoded;
        ResultLineModel& model = decoded.model;
        QCOMPARE(Lines(model), (QStringList{"Noname", "uchar $a:1", "P $p", "uchar x:2", "uchar y:3",
                                            "P $q[2]", "$q[0]", "uchar x:4", "uchar y:5", "$q[1]",
                                            "uchar x:6", "uchar y:7", "ushort $s:2312",
                                            "Unprocessed Data"}));
        QCOMPARE(model.index(7, 0).data().toString(), QString("uchar x:4"));
        QCOMPARE(model.index(7, 0).data(ResultLineModel::LevelRole).toInt(), 3);
        QCOMPARE(model.index(5, 0).data(ResultLineModel::HasChildrenRole).toBool(), true);
        QCOMPARE(model.index(1, 0).data(ResultLineModel::HasChildrenRole).toBool(), false);
        QCOMPARE(model.NodeOf(model.IndexOf(9)), NodeId{9});
        // A second analysis on the same objects rebuilds the lines.
        decoded.tree.BeginUpdate();
        QCOMPARE(model.rowCount(), 0); // nothing shown while the tree changes
        decoded.tree.ResetTree();
        decoded.tree.EndUpdate();
        QCOMPARE(model.rowCount(), 1);
    }

    void lineModelFollowsDeletion() {
        Decoded decoded;
        ResultLineModel& model = decoded.model;
        decoded.tree.DeleteNode(5); // P $q[2] and its six lines
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.index(5, 0).data().toString(), QString("ushort $s:2312"));
        decoded.tree.DeleteNode(0);
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(ResultLineModelTest)
#include "tst_resultlinemodel.moc"
