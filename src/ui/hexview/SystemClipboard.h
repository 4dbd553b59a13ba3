#pragma once
// The hex document's clipboard over the system clipboard. Copied bytes go there twice: as
// raw bytes under a MIME type of our own, for pasting back exactly, and as text (each byte
// the character of its code) for other programs. Paste takes the raw bytes when present,
// else the text.
#include "hex/Clipboard.h"

class QClipboard;

namespace bytrelle {

class SystemClipboard final : public Clipboard {
public:
    static constexpr const char* kMimeType = "application/x-bytrelle-bytes";

    // The application's clipboard unless another is given.
    explicit SystemClipboard(QClipboard* clipboard = nullptr);

    void SetBytes(std::vector<uint8_t> bytes) override;
    std::vector<uint8_t> Bytes() const override;

private:
    QClipboard* clipboard_;
};

} // namespace bytrelle
