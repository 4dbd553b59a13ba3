/*
 * Colours a script document one block at a time, running a borrowed scanner over each line. The
 * range the scanner ends in is stored as the block's state and given back to it before the next
 * block.
 */
#include "ui/analyzer/DataScriptHighlighter.h"

#include <QTextCharFormat>

namespace bytrelle {
namespace {

QTextCharFormat FormatOf(const TokenAttributes& attributes) {
    QTextCharFormat format;
    if (attributes.Bold) format.setFontWeight(QFont::Bold);
    if (attributes.Italic) format.setFontItalic(true);
    if (attributes.Foreground.isValid()) format.setForeground(attributes.Foreground);
    return format;
}

} // namespace

DataScriptHighlighter::DataScriptHighlighter(DataScriptScanner& scanner, QTextDocument* document)
    : QSyntaxHighlighter(document), scanner_(scanner) {}

void DataScriptHighlighter::highlightBlock(const QString& text) {
    // The first block's previous state is -1, which counts as Normal. The scanner is shared, so
    // its range cannot be carried over from the last call.
    scanner_.SetRange(previousBlockState() == static_cast<int>(ScannerRange::InComment)
                          ? ScannerRange::InComment
                          : ScannerRange::Normal);
    scanner_.SetLine(text, currentBlock().blockNumber());
    while (!scanner_.GetEol()) {
        scanner_.Next();
        if (const TokenAttributes* attributes = scanner_.GetTokenAttribute())
            setFormat(scanner_.GetTokenPos(), scanner_.GetTokenLength(), FormatOf(*attributes));
    }
    setCurrentBlockState(static_cast<int>(scanner_.GetRange()));
}

} // namespace bytrelle
