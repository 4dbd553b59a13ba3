/*
 * Puts bytes on the clipboard in two forms within one QMimeData and, on reading, tries the exact
 * form before the text one.
 */
#include "ui/hexview/SystemClipboard.h"

#include "ui/hexview/ByteText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace bytrelle {

SystemClipboard::SystemClipboard(QClipboard* clipboard)
    : clipboard_(clipboard ? clipboard : QGuiApplication::clipboard()) {}

void SystemClipboard::SetBytes(std::vector<uint8_t> bytes) {
    auto* data = new QMimeData; // the clipboard takes ownership
    // The length is passed explicitly, so zero bytes inside the data are kept.
    data->setData(kMimeType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())));
    data->setText(BytesToText(bytes));
    clipboard_->setMimeData(data);
}

std::vector<uint8_t> SystemClipboard::Bytes() const {
    const QMimeData* data = clipboard_->mimeData();
    // No data, like data of neither kind, reads as an empty vector.
    if (!data)
        return {};
    if (data->hasFormat(kMimeType)) {
        const QByteArray raw = data->data(kMimeType);
        return {raw.begin(), raw.end()};
    }
    return data->hasText() ? TextToBytes(data->text()) : std::vector<uint8_t>{};
}

} // namespace bytrelle
