/*
 * Walks the script text by code unit and keeps line and column in step with the position. Moving
 * forward goes through Consume, which counts lines; moving back only sets the position, so Mark
 * saves all three values and Rewind restores them.
 */
#include "script/StringStream.h"

#include "script/RecognizerConstants.h"
#include "script/TextCodec.h"

#include <algorithm>

namespace bytrelle {

StringStream::StringStream(std::u16string data) : data_(std::move(data)) {}

void StringStream::Consume() {
    const int size = Size();
    if (position_ < size) ++column_;
    if (position_ > 0 && position_ - 1 < size && data_[position_ - 1] == u'\r') {
        ++line_;
        column_ = 0;
    }
    ++position_;
}

int StringStream::LookAhead(int i) {
    if (i == 0) return 0;
    if (i < 0) {
        // There is no offset 0, so negative offsets shift by one: at position 5, LookAhead(1)
        // reads unit 5 and LookAhead(-1) reads unit 4.
        ++i;
        if (position_ + i - 1 < 0) return kEOF;
    }
    const long at = static_cast<long>(position_) + i - 1;
    if (at >= 0 && at < static_cast<long>(data_.size())) return data_[static_cast<size_t>(at)];
    return kEOF;
}

int StringStream::Mark() {
    if (markers_.empty()) markers_.emplace_back();
    ++markDepth_;
    // Entries outlive their release and are overwritten when the same depth is marked again.
    if (markDepth_ >= static_cast<int>(markers_.size())) markers_.emplace_back();
    markers_[markDepth_] = {position_, line_, column_};
    lastMarker_ = markDepth_;
    return markDepth_;
}

void StringStream::Rewind(int marker) {
    const CharStreamState state = markers_.at(marker);
    // Seek comes first: going forward it consumes and changes line and column, which are then set
    // from the saved state.
    Seek(state.position);
    line_ = state.line;
    column_ = state.column;
    Release(marker);
}

void StringStream::Rewind() { Rewind(lastMarker_); }

// Marks nest, so releasing one also gives up those made after it.
void StringStream::Release(int marker) { markDepth_ = marker - 1; }

void StringStream::Seek(int index) {
    if (index <= position_) {
        position_ = index;
        return;
    }
    while (position_ < index) Consume();
}

// Both ends are inclusive code unit indexes, clamped to the text; a range that is empty after
// clamping gives an empty string.
std::string StringStream::Substring(int start, int stop) const {
    const int size = static_cast<int>(data_.size());
    start = std::max(start, 0);
    stop = std::min(stop, size - 1);
    if (start > stop) return {};
    return Utf16ToUtf8(std::u16string_view(data_).substr(start, stop - start + 1));
}

void StringStream::Reset() {
    position_ = 0;
    line_ = 1;
    column_ = 0;
    markDepth_ = 0;
}

} // namespace bytrelle
