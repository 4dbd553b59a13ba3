// The inspector of the data editor: the items of the focused node, and edits written back
// into the bytes and the tree line, or refused with "Invalid hex data!".
#include "DataEditorTestSupport.h"

#include "symbols/Messages.h"
#include "result/ResultTree.h"
#include "ui/dataeditor/InspectorWidget.h"
#include "ui/dataeditor/ResultTreeView.h"

#include <QTest>

using namespace bytrelle;
using namespace frametest;

namespace {

// Focuses the node (0: the root) and returns the inspector.
InspectorWidget& Inspect(DataEditor& frame, NodeId node) {
    // Focus has to move first, because the inspector shows the items of whichever node is focused.
    // The result is a reference, not a copy, so a later call for another node also changes what an
    // earlier caller sees.
    frame.treeView()->FocusNode(node);
    return *frame.inspector();
}

// Reads the node's text from the result tree itself, so it shows whether an edit reached the tree
// and not just the inspector.
QString Line(DataEditor& frame, NodeId node) {
    return QString::fromStdString(frame.Tree().NodeText(node));
}

} // namespace

// Each slot decodes its own small byte array with a script, edits through the inspector and
// compares bytes, tree line and item text. No frame is shared, so the slots can run in any order.
class InspectorTest : public QObject {
    Q_OBJECT

private slots:
    // Every script declares one variable, which becomes node 1. The data literals that hold a zero
    // byte pass their length, since QByteArray would otherwise stop at that byte.
    void textEdits_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("shown");  // the item's text before the edit
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes"); // after the edit
        QTest::addColumn<QString>("line");     // the tree line after the edit

        // Digits beyond the type's width are dropped from the top: 0x1FF is 511, its low byte FF
        // is stored, and the line reads 255.
        QTest::newRow("uchar-1FF-writes-FF") << QByteArray("\x07", 1) << "uchar $a;" << "07" << "1FF" << QByteArray("\xFF") << "uchar $a:255";
        QTest::newRow("char-lower-case-hex") << QByteArray("\x07", 1) << "char $a;" << "07" << "fe" << QByteArray("\xFE") << "char $a:-2";
        // This row and the next type the same number, 0x11223344 = 287454020. Only the byte order
        // in the data may differ, not the value in the line.
        QTest::newRow("int-big-endian-most-significant-first") << QByteArray(4, '\0') << "options { endian = big; }; int $v;" << "00000000" << "11223344" << QByteArray("\x11\x22\x33\x44") << "int $v:287454020";
        QTest::newRow("int-little-endian-least-significant-first") << QByteArray(4, '\0') << "int $v;" << "00000000" << "11223344" << QByteArray("\x44\x33\x22\x11") << "int $v:287454020";
        // The bytes FE FF are -2 in little-endian order, and the item shows it sign-extended to 32
        // bits, FFFFFFFE. The unsigned row below keeps four digits.
        QTest::newRow("short-negative-shows-eight-digits") << QByteArray("\xFE\xFF") << "short $s;" << "FFFFFFFE" << "7fff" << QByteArray("\xFF\x7F") << "short $s:32767";
        QTest::newRow("ushort-four-digits") << QByteArray("\x01\x00", 2) << "ushort $s;" << "0001" << "FFFF" << QByteArray("\xFF\xFF") << "ushort $s:65535";
    }

    void textEdits() {
        QFETCH(QByteArray, data);
        QFETCH(QString, script);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        auto frame = DecodedFrame(data, script.toUtf8().constData());
        QVERIFY(frame);
        InspectorWidget& inspector = Inspect(*frame, 1);
        QCOMPARE(inspector.ItemCount(), 1);
        QCOMPARE(inspector.ItemText(0), shown);
        inspector.EditItem(0, typed.toStdString());
        // An empty message list proves the edit was accepted before its effects are compared.
        QVERIFY(frame.ui->Messages.empty());
        QCOMPARE(AllBytes(*frame), bytes);
        QCOMPARE(Line(*frame, 1), line);
        QVERIFY(frame->IsModified());
    }

    void invalidHexChangesNothing() {
        auto frame = DecodedFrame("\x07", "uchar $a;");
        QVERIFY(frame);
        InspectorWidget& inspector = Inspect(*frame, 1);
        inspector.EditItem(0, std::string("XYZ"));
        // Comparing the whole list also proves that exactly one message came. The extra
        // parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(frame.ui->Messages, (std::vector<UserMessage>{{UserMessageKind::Error, std::string(SymbolMessage(MessageCode::InvalidHexData))}}));
        QCOMPARE(AllBytes(*frame), QByteArray("\x07"));
        QCOMPARE(Line(*frame, 1), QString("uchar $a:7"));
        QCOMPARE(inspector.ItemText(0), QString("07"));
    }

    void enumAndSetItems() {
        auto frame = DecodedFrame("\x01\x01",
                                  "uchar enum E { A = 1, B = 2, }; uchar set F { X : 1, Y : 2, }; E $e; F $f;");
        QVERIFY(frame);
        InspectorWidget& inspector = Inspect(*frame, 0); // the root lists its value children
        QCOMPARE(inspector.ItemCount(), 2);
        QCOMPARE(inspector.ItemName(0), QString("$e"));
        QCOMPARE(inspector.ItemText(0), QString("A"));
        QCOMPARE(inspector.ItemText(1), QString("[X]"));
        // The number is a zero-based position in the enum, not a value: position 1 is B, whose
        // value 2 is written as byte 02.
        inspector.EditItem(0, 1); // B
        QCOMPARE(AllBytes(*frame), QByteArray("\x02\x01"));
        // A set is edited by the names of its members, and their bits are combined: X = 1 and Y =
        // 2 give byte 03.
        inspector.EditItem(1, std::vector<std::string>{"X", "Y"});
        QCOMPARE(AllBytes(*frame), QByteArray("\x02\x03"));
        QCOMPARE(Line(*frame, 2), QString("F $f:[X,Y]"));
        QCOMPARE(inspector.ItemText(1), QString("[X,Y]"));
        QVERIFY(frame.ui->Messages.empty());
    }

    // Nodes are numbered in pre-order, array elements included: $p is 1, x 2, y 3 with elements 4
    // and 5, so $b is 6. Adding a field to the script shifts the later numbers.
    void structsListTheirValueChildrenOnly() {
        auto frame = DecodedFrame(QByteArray(8, '\0'),
                                  "struct P { uchar x; uchar y[2]; }; P $p; uchar $b[2]; ushort $u;");
        QVERIFY(frame);
        InspectorWidget& inspector = Inspect(*frame, 1); // P $p
        QCOMPARE(inspector.ItemCount(), 1);
        QCOMPARE(inspector.ItemName(0), QString("x"));
        QCOMPARE(Inspect(*frame, 6).ItemCount(), 0); // the array $b
        QCOMPARE(Inspect(*frame, 0).ItemCount(), 1); // the root: $u only
        QCOMPARE(frame->inspector()->Category()->text(0), QString("Data Editor"));
    }
};

QTEST_MAIN(InspectorTest)
#include "tst_inspector.moc"
