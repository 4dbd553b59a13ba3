// The DataScript highlighter: tokens of lines, the comment state across lines, and the
// formats an editor shows.
#include "ui/analyzer/DataScriptHighlighter.h"
#include "ui/common/DataScriptScanner.h"

#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace bytrelle;

namespace {

// "Kind:text" for every token of the lines, starting from the normal range.
QString Tokens(const QStringList& lines) {
    // One scanner runs through the whole list, so a block comment left open by one line is still
    // open when SetLine hands over the next. A scanner made anew for each line would lose that
    // state.
    DataScriptScanner scanner;
    QStringList out;
    int number = 0;
    for (const QString& line : lines) {
        scanner.SetLine(line, number++);
        // The end is asked for before the first Next, so an empty line yields no token at all and
        // Next is not called on it.
        while (!scanner.GetEol()) {
            scanner.Next();
            // The token kind's numeric value is the index here, so the names must stand in the
            // same order as the enumerators. A kind added in the middle would mislabel the ones
            // after it, and one added at the end would read past the array.
            static const char* names[] = {"Comment", "Identifier", "Key", "Null", "Space", "String", "Unknown"};
            out << QString("%1:%2").arg(names[static_cast<int>(scanner.GetTokenKind())], scanner.GetToken());
        }
        // The bar marks each line's end, so an empty line still shows up in the result as a bar of
        // its own.
        out << "|";
    }
    // The separator is a blank too, which is why a one-blank space token reads as "Space:"
    // followed by two blanks in the expected texts.
    return out.join(' ');
}

} // namespace

class DataScriptScannerTest : public QObject {
    Q_OBJECT
private slots:
    void tokens_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        // Keywords match by exact case, so only the first of the three words is one.
        QTest::newRow("keyword-and-identifiers") << QStringList{"struct Struct STRUCT"}
            << "Key:struct Space:  Identifier:Struct Space:  Identifier:STRUCT |";
        QTest::newRow("case-and-set-are-identifiers") << QStringList{"case set enum"}
            << "Identifier:case Space:  Identifier:set Space:  Key:enum |";
        QTest::newRow("comment-across-lines") << QStringList{"/* a", "b */ int"}
            << "Comment:/* Comment: a | Comment:b */ Space:  Key:int |";
        QTest::newRow("division") << QStringList{"a/b"} << "Identifier:a Identifier:/ Identifier:b |";
        // A digit starts no number token: the 0 comes out alone as Unknown, and the x then begins
        // an identifier that may go on with digits.
        QTest::newRow("hex-number") << QStringList{"0x1F"} << "Unknown:0 Identifier:x1F |";
        QTest::newRow("quotes") << QStringList{"'a'"} << "Unknown:' Identifier:a Unknown:' |";
        QTest::newRow("two-slashes") << QStringList{"//"} << "Comment:// |";
        QTest::newRow("line-comment-to-the-line-break") << QStringList{"a // b /* c\r\n", "d"}
            << "Identifier:a Space:  Comment:// b /* c Space:\r\n | Identifier:d |";
        QTest::newRow("line-comment-inside-block-comment") << QStringList{"/* // */ x"}
            << "Comment:/* Comment: // */ Space:  Identifier:x |";
        // These names come out as Key although GetKeyWords does not list them. Case counts here
        // too (Seek is an identifier), int24 is known while int8 is not, and each bracket is its
        // own token even when two stand together.
        QTest::newRow("builtin-names") << QStringList{"x = seek(pos()); int64 uint64 float double string text size skip align Seek int8 int24 uint24"}
            << "Identifier:x Space:  Unknown:= Space:  Key:seek Unknown:( Key:pos Unknown:( Unknown:) Unknown:) Unknown:; Space:  "
               "Key:int64 Space:  Key:uint64 Space:  Key:float Space:  Key:double Space:  Key:string Space:  Key:text Space:  "
               "Key:size Space:  Key:skip Space:  Key:align Space:  Identifier:Seek Space:  Identifier:int8 Space:  "
               "Key:int24 Space:  Key:uint24 |";
        QTest::newRow("empty-line-keeps-comment") << QStringList{"/*", "", "*/x"}
            << "Comment:/* | | Comment:*/ Identifier:x |";
        QTest::newRow("all-reserved-words")
            << QStringList{"break char default do else enum for if int options short struct switch uchar uint ushort while"}
            << "Key:break Space:  Key:char Space:  Key:default Space:  Key:do Space:  Key:else Space:  Key:enum Space:  "
               "Key:for Space:  Key:if Space:  Key:int Space:  Key:options Space:  Key:short Space:  Key:struct Space:  "
               "Key:switch Space:  Key:uchar Space:  Key:uint Space:  Key:ushort Space:  Key:while |";
    }
    void tokens() {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(Tokens(lines), expected);
    }

    void namesAndAttributes() {
        DataScriptScanner scanner;
        // The list is compared as one text, so its order, its commas and the lack of blanks are
        // all fixed by this check.
        QCOMPARE(DataScriptScanner::GetKeyWords(),
                 QString("break,char,default,do,else,enum,for,if,int,options,short,struct,switch,uchar,uint,ushort,while"));
        QCOMPARE(DataScriptScanner::GetLanguageName(), QString("Data Script"));
        QVERIFY(DataScriptScanner::IsIdentChar('_'));
        QVERIFY(!DataScriptScanner::IsIdentChar('$'));
        const auto& comment = scanner.GetDefaultAttribute(DataScriptScanner::DefaultAttribute::Comment);
        QCOMPARE(comment.Name, QString("Comment"));
        QVERIFY(comment.Italic);
        QCOMPARE(comment.Foreground, QColor(0, 0, 128));
        QVERIFY(scanner.GetDefaultAttribute(DataScriptScanner::DefaultAttribute::Keyword).Bold);
        QCOMPARE(scanner.GetDefaultAttribute(DataScriptScanner::DefaultAttribute::Keyword).Name, QString("Reserved Word"));
        QCOMPARE(scanner.GetDefaultAttribute(DataScriptScanner::DefaultAttribute::String).Foreground, QColor(255, 0, 0));
    }

    void editorFormats() {
        DataScriptScanner scanner;
        QTextDocument document;
        // Declared last, the highlighter is destroyed first, before the document and the scanner
        // it was given.
        DataScriptHighlighter highlighter(scanner, &document);
        document.setPlainText("uint a; /* one\ntwo */ while");
        // Formats the whole document at once, so the layouts can be read below without running the
        // event loop.
        highlighter.rehighlight();
        // A QSyntaxHighlighter puts its formats into each block's layout and leaves the document's
        // own character formats alone, so the layout is the place to look.
        const auto formats = [&](int block) { return document.findBlockByNumber(block).layout()->formats(); };
        const auto first = formats(0);
        QVERIFY(std::any_of(first.begin(), first.end(), [](const QTextLayout::FormatRange& r) {
            return r.start == 0 && r.length == 4 && r.format.fontWeight() == QFont::Bold; }));
        QVERIFY(std::any_of(first.begin(), first.end(), [](const QTextLayout::FormatRange& r) {
            return r.start == 8 && r.format.fontItalic(); }));
        const auto second = formats(1);
        QVERIFY(std::any_of(second.begin(), second.end(), [](const QTextLayout::FormatRange& r) {
            return r.start == 0 && r.length == 6 && r.format.fontItalic(); }));
        QVERIFY(std::any_of(second.begin(), second.end(), [](const QTextLayout::FormatRange& r) {
            return r.start == 7 && r.length == 5 && r.format.fontWeight() == QFont::Bold; }));
    }
};

QTEST_MAIN(DataScriptScannerTest)
#include "tst_datascriptscanner.moc"
