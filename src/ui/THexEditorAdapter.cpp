/*
 * Each call is handed on to the view's document, except Repaint, which goes to the view's
 * viewport, so the adapter keeps no copy of the bytes. Its one piece of state is writing_, raised
 * for the length of an overwrite and read through Writing().
 */
#include "ui/THexEditorAdapter.h"

#include "ui/TMPHexEditorEx.h"

#include <stdexcept>
#include <vector>

namespace bytrelle {

std::shared_ptr<const IByteSource> THexEditorAdapter::Bytes() const {
    return view_.document().Snapshot();
}

std::int64_t THexEditorAdapter::DataSize() const {
    return static_cast<std::int64_t>(view_.document().DataSize());
}

void THexEditorAdapter::LoadFromFile(const std::string& fileName) {
    view_.document().LoadFile(fileName);
}

void THexEditorAdapter::LoadFromSource(const IByteSource& source) {
    std::vector<std::uint8_t> bytes(source.Size());
    // All bytes are gathered before the document is touched, so a short read throws while the old
    // data is still loaded.
    if (source.Read(0, bytes.size(), bytes.data()) != bytes.size())
        throw std::runtime_error("Stream read error");
    view_.document().LoadBytes(std::move(bytes));
}

void THexEditorAdapter::WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    // Checked before the cast below, which would turn -1 into 2^64 - 1.
    if (offset < 0)
        throw std::out_of_range("Invalid selection start");
    writing_ = true;
    // The destructor lowers the flag on a normal return and when WriteValue throws; a plain
    // assignment after the call would miss the second case.
    struct TDone {
        bool& writing;
        ~TDone() { writing = false; }
    } done{writing_};
    view_.document().WriteValue(static_cast<std::uint64_t>(offset), bytes);
}

void THexEditorAdapter::SetModified(bool modified) { view_.document().SetModified(modified); }

void THexEditorAdapter::Repaint() { view_.viewport()->update(); }

std::int64_t THexEditorAdapter::SelectionStart() const { return view_.document().SelectionStart(); }

std::int64_t THexEditorAdapter::SelectionEnd() const { return view_.document().SelectionEnd(); }

} // namespace bytrelle
