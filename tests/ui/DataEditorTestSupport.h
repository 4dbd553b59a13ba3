#pragma once
// Small fixtures for the data editor frame's tests: a frame over given bytes (with a recording
// user interface and offset settings of its own), a script applied to it, the bytes read back.
#include "RecordingUserInterface.h"
#include "hex/HexDocument.h"
#include "session/DataSession.h"
#include "ui/common/OffsetFormatSettings.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/dataeditor/SearchCommands.h"
#include "ui/dataeditor/TreeCommands.h"
#include "ui/hexview/HexView.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace frametest {

// A data editor with what it is given: its messages are recorded in ui->Messages. Used like a
// pointer to the editor.
struct TestFrame {
    std::unique_ptr<bytrelle::RecordingUserInterface> ui = std::make_unique<bytrelle::RecordingUserInterface>();
    std::unique_ptr<bytrelle::InMemoryOffsetFormatSettings> offsets =
        std::make_unique<bytrelle::InMemoryOffsetFormatSettings>();
    std::unique_ptr<bytrelle::DataEditor> editor = std::make_unique<bytrelle::DataEditor>(*ui, *offsets);

    bytrelle::DataEditor* operator->() const { return editor.get(); }
    bytrelle::DataEditor& operator*() const { return *editor; }
    bytrelle::DataEditor* get() const { return editor.get(); }
    explicit operator bool() const { return editor != nullptr; }
};

inline std::vector<uint8_t> ToVector(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

inline QByteArray AllBytes(const bytrelle::DataEditor& frame) {
    const bytrelle::HexDocument& document = frame.Session().Document();
    const auto bytes = document.BytesAt(0, document.DataSize());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline TestFrame FrameWith(const QByteArray& bytes) {
    TestFrame frame;
    frame->Session().Document().LoadBytes(ToVector(bytes));
    return frame;
}

// A frame over the bytes with the script applied; an empty one when the script fails its check.
inline TestFrame DecodedFrame(const QByteArray& bytes, const char* script) {
    TestFrame frame = FrameWith(bytes);
    if (frame->ApplyScript(script).Rejected())
        frame.editor.reset();
    return frame;
}

} // namespace frametest
