/*
 * Gives access to bytes that sit either in the stream's own buffer or in an attached shared
 * source, which takes precedence while set. ReadExactly and WriteExactly start at the current
 * position and advance it; Read takes its own offset and leaves the position alone. Only the own
 * buffer can be written.
 */
#include "model/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/Messages.h"

namespace bytrelle {

EStreamError::EStreamError(std::string_view message, std::int64_t offset)
    : std::runtime_error(std::string(message)), offset_(offset) {}

TByteStream::TByteStream(std::vector<std::uint8_t> bytes) : buffer_(std::move(bytes)) {}

void TByteStream::Attach(std::shared_ptr<const IByteSource> source) {
    buffer_ = {};
    source_ = std::move(source);
    position_ = 0;
}

void TByteStream::Clear() {
    buffer_ = {};
    source_.reset();
    position_ = 0;
}

std::int64_t TByteStream::Size() const {
    return source_ ? source_->Size() : static_cast<std::int64_t>(buffer_.size());
}

// A position past the end is accepted here; it matters only when the next read or write uses it.
void TByteStream::SetPosition(std::int64_t position) {
    if (position < 0)
        throw std::invalid_argument("negative stream position");
    position_ = position;
}

std::size_t TByteStream::Read(std::int64_t offset, std::size_t count,
                              std::uint8_t* destination) const {
    if (source_) {
        // The source's block is fetched on every read: a hex document may have moved it.
        if (const std::uint8_t* data = source_->ContiguousData()) {
            const std::int64_t size = source_->Size();
            if (offset < 0 || offset >= size)
                return 0;
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(count), size - offset));
            std::memcpy(destination, data + offset, n);
            return n;
        }
        return source_->Read(offset, count, destination);
    }
    if (offset < 0 || offset >= static_cast<std::int64_t>(buffer_.size()))
        return 0;
    const auto start = static_cast<std::size_t>(offset);
    const std::size_t n = std::min(count, buffer_.size() - start);
    std::memcpy(destination, buffer_.data() + start, n);
    return n;
}

const std::uint8_t* TByteStream::ContiguousData() const {
    return source_ ? source_->ContiguousData() : buffer_.data();
}

// A short read still copies what there is and moves the position, but the error carries the
// starting offset: with 10 bytes, position 8 and count 4, 2 bytes are copied, the position becomes
// 10 and the error says 8.
void TByteStream::ReadExactly(std::uint8_t* destination, std::size_t count) {
    const std::int64_t start = position_;
    const std::size_t n = Read(start, count, destination);
    position_ = start + static_cast<std::int64_t>(n);
    if (n < count)
        throw EStreamError(messages::kStreamReadError, start);
}

void TByteStream::WriteExactly(const std::uint8_t* source, std::size_t count) {
    // The source is shared read-only, so even a write of no bytes is refused.
    if (source_)
        throw EStreamError(messages::kStreamWriteError, position_);
    const auto start = static_cast<std::size_t>(position_);
    // Grows the buffer but never shrinks it: 2 bytes at position 6 of a 4-byte buffer make it 8
    // long, with bytes 4 and 5 zero.
    if (buffer_.size() < start + count)
        buffer_.resize(start + count);
    std::memcpy(buffer_.data() + start, source, count);
    position_ += static_cast<std::int64_t>(count);
}

} // namespace bytrelle
