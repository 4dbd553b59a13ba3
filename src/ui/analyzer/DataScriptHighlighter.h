#pragma once
// Attaches the shared DataScript scanner to one script editor's document; the block state
// carries the scanner's range from line to line.
#include "ui/common/DataScriptScanner.h"

#include <QSyntaxHighlighter>

namespace bytrelle {

class DataScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    DataScriptHighlighter(DataScriptScanner& scanner, QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    DataScriptScanner& scanner_;
};

} // namespace bytrelle
