/*
 * Colours a script document block by block: each call takes the comment state from the previous
 * block, walks the line's tokens and formats those that have attributes.
 */
#include "ui/DataScriptHighlighter.h"

#include <QTextCharFormat>

namespace bytrelle {
namespace {

QTextCharFormat FormatOf(const TSynHighlighterAttributes& attributes) {
    QTextCharFormat format;
    if (attributes.Bold) format.setFontWeight(QFont::Bold);
    if (attributes.Italic) format.setFontItalic(true);
    if (attributes.Foreground.isValid()) format.setForeground(attributes.Foreground);
    return format;
}

} // namespace

TDataScriptHighlighter::TDataScriptHighlighter(TSynDataScript& scanner, QTextDocument* document)
    : QSyntaxHighlighter(document), scanner_(scanner) {}

void TDataScriptHighlighter::highlightBlock(const QString& text) {
    // The first block sees a previous state of -1, so anything but InComment starts as Normal. The
    // scanner is shared, so its leftover range must be overwritten here.
    scanner_.SetRange(previousBlockState() == static_cast<int>(TSynRange::InComment)
                          ? TSynRange::InComment
                          : TSynRange::Normal);
    scanner_.SetLine(text, currentBlock().blockNumber());
    while (!scanner_.GetEol()) {
        scanner_.Next();
        if (const TSynHighlighterAttributes* attributes = scanner_.GetTokenAttribute())
            setFormat(scanner_.GetTokenPos(), scanner_.GetTokenLength(), FormatOf(*attributes));
    }
    // When this differs from the block's old state, Qt highlights the next block too, so opening a
    // comment recolours the lines below.
    setCurrentBlockState(static_cast<int>(scanner_.GetRange()));
}

} // namespace bytrelle
