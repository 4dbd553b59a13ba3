#pragma once
// Small fixtures for the data editor frame's tests: a frame over given bytes, a script
// applied to it, the bytes read back.
#include "hex/HexDocument.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/hexview/HexView.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace frametest {

inline std::vector<uint8_t> ToVector(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

inline QByteArray AllBytes(const bytrelle::DataEditor& frame) {
    const bytrelle::HexDocument& document = frame.hexView()->document();
    const auto bytes = document.BytesAt(0, document.DataSize());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline std::unique_ptr<bytrelle::DataEditor> FrameWith(const QByteArray& bytes) {
    auto frame = std::make_unique<bytrelle::DataEditor>();
    frame->hexView()->document().LoadBytes(ToVector(bytes));
    return frame;
}

// A frame over the bytes with the script applied; nullptr when the script fails its check.
inline std::unique_ptr<bytrelle::DataEditor> DecodedFrame(const QByteArray& bytes, const char* script) {
    auto frame = FrameWith(bytes);
    if (frame->ApplyScript(script).Rejected())
        return nullptr;
    return frame;
}

} // namespace frametest
