/*
 * Builds the status line from the view's cursor and insert mode and the document's selection,
 * leaving out the parts that don't apply.
 */
#include "ui/hexview/HexStatus.h"

#include "ui/hexview/HexView.h"

namespace bytrelle {

QString HexStatusText(const HexView& view) {
    const HexDocument& document = view.document();
    const auto offset = [&document](std::int64_t at) {
        return QString::fromStdString(document.FormatOffset(static_cast<std::uint64_t>(at)));
    };
    QStringList parts;
    const std::int64_t cursor = view.cursorPosition();
    parts << QStringLiteral("Offset: %1").arg(offset(cursor));
    // Behind the last byte, and in an empty document, the cursor equals the size and there is no
    // byte to read.
    if (cursor >= 0 && static_cast<std::uint64_t>(cursor) < document.DataSize()) {
        const unsigned byte = document.BytesAt(static_cast<std::uint64_t>(cursor), 1).front();
        // A byte of 10 reads "Byte: 0x0a (10)".
        parts << QStringLiteral("Byte: 0x%1 (%2)").arg(byte, 2, 16, QLatin1Char('0')).arg(byte);
    }
    if (const std::uint64_t count = document.SelectionCount(); count > 0)
        parts << QStringLiteral("Selection: %1 to %2 (%3 bytes)")
                     .arg(offset(document.SelectionStart()), offset(document.SelectionEnd()))
                     .arg(count);
    parts << (view.insertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
    return parts.join(QStringLiteral("   "));
}

} // namespace bytrelle
