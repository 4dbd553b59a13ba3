/*
 * Reads and writes at one shared position, over an attached source or the stream's own buffer.
 * Both kinds of read go through ReadAt, which leaves the position alone; ReadBytes and ReadExactly
 * then advance it by what arrived and differ in how they treat a shortfall. For a source, ReadAt
 * keeps a view of the bytes at hand, which has to be dropped whenever the source changes.
 */
#include "result/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "hex/MemoryByteSource.h"
#include "symbols/Messages.h"

namespace bytrelle {

StreamError::StreamError(MessageCode code, std::int64_t offset)
    : std::runtime_error(std::string(SymbolMessage(code))), code_(code), offset_(offset) {}

ByteStream::ByteStream(std::vector<std::uint8_t> bytes) : buffer_(std::move(bytes)) {}

void ByteStream::Attach(std::shared_ptr<const IByteSource> source) {
    buffer_ = {};
    source_ = std::move(source);
    // The old view may point into memory of the previous source, so it must not outlive the
    // switch.
    view_ = {};
    viewStart_ = 0;
    position_ = 0;
}

void ByteStream::Clear() {
    buffer_ = {};
    source_.reset();
    view_ = {};
    viewStart_ = 0;
    position_ = 0;
}

std::int64_t ByteStream::Size() const {
    return source_ ? static_cast<std::int64_t>(source_->Size())
                   : static_cast<std::int64_t>(buffer_.size());
}

void ByteStream::SetPosition(std::int64_t position) {
    if (position < 0)
        throw std::invalid_argument("negative stream position");
    // A position past the end is accepted: reads there deliver nothing, and a write fills the gap
    // with zeros.
    position_ = position;
}

std::shared_ptr<const IByteSource> ByteStream::Snapshot() const {
    if (source_)
        return source_;
    return std::make_shared<MemoryByteSource>(buffer_);
}

std::size_t ByteStream::ReadAt(std::int64_t offset, std::size_t count,
                                std::uint8_t* destination) {
    if (offset < 0)
        return 0;
    const auto start = static_cast<std::uint64_t>(offset);
    if (source_) {
        // The order of the tests keeps the unsigned subtractions from wrapping. With a view of 50
        // bytes from 100, a read of 40 at 120 finds only 30 left and fetches a new view.
        if (start < viewStart_ || start - viewStart_ > view_.size() ||
            count > view_.size() - (start - viewStart_)) {
            // View the memory block that holds the bytes at start, as far as it reaches.
            const std::uint64_t size = source_->Size();
            const std::uint64_t rest = start < size ? size - start : 0;
            if (rest == 0)
                return 0; // at or behind the end: nothing to view, and no window to fill
            view_ = source_->View(start, static_cast<std::size_t>(std::min<std::uint64_t>(
                                             rest, std::numeric_limits<std::size_t>::max())));
            viewStart_ = start;
            if (view_.empty() && count < kWindowSize) {
                // Bytes not held in memory (a file read where it lies): one read fills a
                // window that the small reads which follow are served from.
                window_.resize(kWindowSize);
                // Shrinks the window to the bytes that were read, so near the end of the source no
                // filler is served as data.
                window_.resize(source_->Read(start, kWindowSize, window_.data()));
                view_ = window_;
            }
            // The view ends before the request does, or is empty for a large read, so the source
            // fills the destination directly and reports how much it had.
            if (view_.size() < count)
                return source_->Read(start, count, destination);
        }
        std::memcpy(destination, view_.data() + (start - viewStart_), count);
        return count;
    }
    if (start >= buffer_.size())
        return 0;
    const std::size_t n = std::min(count, buffer_.size() - static_cast<std::size_t>(start));
    std::memcpy(destination, buffer_.data() + start, n);
    return n;
}

std::size_t ByteStream::ReadBytes(std::uint8_t* destination, std::size_t count) {
    const std::size_t n = ReadAt(position_, count, destination);
    position_ += static_cast<std::int64_t>(n);
    return n;
}

void ByteStream::ReadExactly(std::uint8_t* destination, std::size_t count) {
    const std::int64_t start = position_;
    const std::size_t n = ReadAt(start, count, destination);
    // Moved before the throw: with 3 bytes left at 10, a 4-byte read leaves the position at 13 and
    // reports offset 10.
    position_ = start + static_cast<std::int64_t>(n);
    if (n < count)
        throw StreamError(MessageCode::StreamReadError, start);
}

void ByteStream::WriteExactly(const std::uint8_t* source, std::size_t count) {
    if (source_)
        throw StreamError(MessageCode::StreamWriteError, position_);
    const auto start = static_cast<std::size_t>(position_);
    // Grows only when the write passes the end; new bytes start as zero. Writing 2 bytes at 6 into
    // a 4-byte buffer makes it 8 long, with zeros at 4 and 5.
    if (buffer_.size() < start + count)
        buffer_.resize(start + count);
    std::memcpy(buffer_.data() + start, source, count);
    position_ += static_cast<std::int64_t>(count);
}

} // namespace bytrelle
