// Copy as C source: the data editor puts the selection's text on the clipboard (the text itself
// is tested with the hex document's texts).
#include "DataEditorTestSupport.h"

#include "hex/CSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace bytrelle;
using namespace frametest;

namespace {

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
    void frameCopiesTheSelectionFromItsLowerEnd() {
        auto frame = FrameWith(Counting(40));
        HexDocument& document = frame->Session().Document();
        document.SetSelectionStart(20);
        document.SetSelectionEnd(4); // 17 bytes, selected backwards
        frame->Execute(DocumentCommand::CopyAsC);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(FormatCSource(ToVector(Counting(21).mid(4)))));
    }
};

QTEST_MAIN(CSourceTest)
#include "tst_csource.moc"
