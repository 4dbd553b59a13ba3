// The data inspector at the caret: values follow the caret and the bytes, typed values are
// written as one undo step, errors reach the user, the byte order is kept in the settings.
#include "DataEditorTestSupport.h"
#include "ui/common/Configuration.h"
#include "ui/dataeditor/CaretInspector.h"

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

using namespace bytrelle;
using namespace frametest;

namespace {

// The row of a type in the inspector's table.
int Row(const CaretInspector& inspector, const QString& type) {
    // Matches the type name in column 0 exactly, including its case.
    for (int row = 0; row < inspector.table()->rowCount(); ++row)
        if (inspector.table()->item(row, 0)->text() == type) return row;
    return -1;
}

// The type must be one the table lists: for -1 from Row, item() returns null.
QString Value(const CaretInspector& inspector, const QString& type) {
    return inspector.table()->item(Row(inspector, type), 1)->text();
}

} // namespace

class TestCaretInspector : public QObject {
    Q_OBJECT
private slots:
    void valuesFollowTheCaretAndTheByteOrder() {
        // The length is passed explicitly so that the frame holds exactly these five bytes.
        TestFrame frame = FrameWith(QByteArray("\x01\x02\x03\x04\x05", 5));
        RecordingUserInterface ui;
        DataInspectorSettings settings;
        CaretInspector inspector(ui, settings);
        QCOMPARE(Value(inspector, "uint8"), QString()); // no editor
        inspector.Follow(frame.get());
        // Little-endian is the starting order: bytes 01 02 read as 0x0201, which is 513.
        QCOMPARE(Value(inspector, "uint16"), QString("513"));
        // Eight bytes are needed and five are left, so the cell is blank rather than showing a
        // partial value.
        QCOMPARE(Value(inspector, "uint64"), QString()); // the data ends
        frame->Session().Document().SetCaretOffset(3);
        // The bytes at offset 3 are 04 05, giving 0x0504 = 1284. Only two remain from there, too
        // few for uint32.
        QCOMPARE(Value(inspector, "uint16"), QString("1284"));
        QCOMPARE(Value(inspector, "uint32"), QString());
        // Index 1 is big-endian. The choice is stored in the caller's settings and the values are
        // redrawn at once: 0x0405 = 1029.
        inspector.byteOrder()->setCurrentIndex(1);
        QVERIFY(settings.BigEndian);
        QCOMPARE(Value(inspector, "uint16"), QString("1029"));
        // No call to the inspector follows, so it must notice the change of bytes by itself.
        frame->Session().Document().WriteValue(3, std::vector<uint8_t>{0xFF});
        QCOMPARE(Value(inspector, "int8"), QString("-1"));
        inspector.Follow(nullptr);
        QCOMPARE(Value(inspector, "int8"), QString());
    }

    void typedValuesAreWrittenAsOneStep() {
        TestFrame frame = FrameWith(QByteArray(8, '\0'));
        RecordingUserInterface ui;
        DataInspectorSettings settings;
        CaretInspector inspector(ui, settings);
        inspector.Follow(frame.get());
        frame->Session().Document().SetCaretOffset(2);
        // -2 as a 16-bit value is 0xFFFE, stored little-endian as FE FF at offsets 2 and 3.
        inspector.WriteRow(Row(inspector, "int16"), "-2");
        QCOMPARE(AllBytes(*frame), QByteArray("\0\0\xFE\xFF\0\0\0\0", 8));
        QCOMPARE(Value(inspector, "int16"), QString("-2"));
        // A single Undo must restore both bytes.
        frame->Session().Document().Undo();
        QCOMPARE(AllBytes(*frame), QByteArray(8, '\0'));
        QVERIFY(ui.Messages.empty());

        inspector.WriteRow(Row(inspector, "int8"), "300");
        // The value would end at offset 10 in data of 8 bytes. Neither refused value may change a
        // byte or extend the data, as the last check shows.
        inspector.WriteRow(Row(inspector, "double"), "1.5"); // 8 bytes from offset 2
        const std::vector<UserMessage> expected{
            {UserMessageKind::Error, "300 does not fit in int8 (-128 to 127)"},
            {UserMessageKind::Error, "The value does not fit before the end of the data"}};
        QVERIFY(ui.Messages == expected);
        QCOMPARE(AllBytes(*frame), QByteArray(8, '\0'));
    }

    void theByteOrderIsKeptInTheConfiguration() {
        Configuration saved;
        saved.DataInspectorOptions.BigEndian = true;
        Configuration loaded;
        // Goes through the XML text, so both the writing and the reading of the option are
        // covered.
        loaded.LoadXml(saved.ToXml());
        QVERIFY(loaded.DataInspectorOptions.BigEndian);
        QVERIFY(!Configuration().ToXml().contains("DataInspector")); // the default is not written
    }
};

QTEST_MAIN(TestCaretInspector)
#include "tst_caretinspector.moc"
