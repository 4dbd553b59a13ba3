#pragma once
// Attaches the shared DataScript scanner to one script editor's document; the block state
// carries the scanner's range from line to line.
#include "ui/SynDataScript.h"

#include <QSyntaxHighlighter>

namespace bytrelle {

class TDataScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    TDataScriptHighlighter(TSynDataScript& scanner, QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    TSynDataScript& scanner_;
};

} // namespace bytrelle
