// Copy as C source: the text of FormatCSource, and the frame putting the selection's text on
// the clipboard.
#include "DataEditorTestSupport.h"

#include "ui/dataeditor/CSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace bytrelle;
using namespace frametest;

namespace {

QString Values(int from, int count) {
    QStringList values;
    for (int i = from; i < from + count; ++i)
        values << QString("0x%1").arg(i, 2, 16, QChar('0')).toUpper().replace("0X", "0x");
    return values.join(", ");
}

QByteArray Counting(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

} // namespace

class CSourceTest : public QObject {
    Q_OBJECT

private slots:
    void format_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString indent(8, ' ');
        QTest::newRow("three-bytes-one-line") << QByteArray("\x01\xAB\xFF")
            << "unsigned char rawData[3]= {\r\n" + indent + "0x01, 0xAB, 0xFF\r\n};";
        QTest::newRow("sixteen-bytes-one-full-line") << Counting(16)
            << "unsigned char rawData[16]= {\r\n" + indent + Values(0, 16) + "\r\n};";
        QTest::newRow("seventeen-bytes-two-lines") << Counting(17)
            << "unsigned char rawData[17]= {\r\n" + indent + Values(0, 16) + ", \r\n" + indent +
                   Values(16, 1) + "\r\n};";
        QTest::newRow("one-byte") << QByteArray("\x0A") << "unsigned char rawData[1]= {\r\n" + indent + "0x0A\r\n};";
    }

    void format() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatCSource(ToVector(bytes))), text);
    }

    void frameCopiesTheSelectionFromItsLowerEnd() {
        auto frame = FrameWith(Counting(40));
        HexDocument& document = frame->hexView()->document();
        document.SetSelectionStart(20);
        document.SetSelectionEnd(4); // 17 bytes, selected backwards
        frame->CopyAsCSource();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(FormatCSource(ToVector(Counting(21).mid(4)))));
    }
};

QTEST_MAIN(CSourceTest)
#include "tst_csource.moc"
