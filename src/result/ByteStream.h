#pragma once
// The byte stream that decoding reads and sample generation writes: a 64-bit position and
// size. Numbers are read and written in the byte order each access names.
//
// A stream either reads a byte source it is attached to (read-only; the source is shared, not
// copied) or holds its own growable buffer, which it can also write.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/ByteOrder.h"
#include "base/MessageCode.h"
#include "hex/ByteSource.h"

namespace bytrelle {

// "Stream read error" or "Stream write error", by their codes; Offset() is where the failing
// access started.
class StreamError : public std::runtime_error {
public:
    StreamError(MessageCode code, std::int64_t offset);
    MessageCode Code() const { return code_; }
    std::int64_t Offset() const { return offset_; }

private:
    MessageCode code_;
    std::int64_t offset_;
};

class ByteStream {
public:
    // An empty, writable stream in memory.
    ByteStream() = default;
    // A writable stream in memory holding these bytes, at position 0.
    explicit ByteStream(std::vector<std::uint8_t> bytes);
    // Moves keep the window's storage; a copy would view another stream's window.
    ByteStream(ByteStream&&) = default;
    ByteStream& operator=(ByteStream&&) = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Reads the source from now on, from position 0; the stream becomes read-only. A hex
    // document's snapshot is read where it lies, without a copy.
    void Attach(std::shared_ptr<const IByteSource> source);
    // Empties the stream: an empty writable buffer at position 0.
    void Clear();

    std::int64_t Size() const;
    std::int64_t Position() const { return position_; }
    void SetPosition(std::int64_t position);

    // A read that finds too few bytes consumes what is there, leaves the position at the end
    // and raises "Stream read error".
    std::uint8_t ReadUInt8() { return static_cast<std::uint8_t>(ReadUnsigned(1, std::endian::little)); }
    // The unsigned number in the next width (1 to 8) bytes.
    std::uint64_t ReadUnsigned(std::size_t width, std::endian order) {
        std::uint8_t bytes[8];
        ReadExactly(bytes, width);
        return LoadUnsigned(bytes, width, order);
    }

    // Copies up to count bytes from the position into destination and moves past them;
    // returns how many there were.
    std::size_t ReadBytes(std::uint8_t* destination, std::size_t count);

    // Writes at the position and advances; the buffer grows as needed. A stream attached to a
    // source raises "Stream write error".
    void WriteUInt8(std::uint8_t value) { WriteExactly(&value, 1); }
    // The low width (1 to 8) bytes of value.
    void WriteUnsigned(std::uint64_t value, std::size_t width, std::endian order) {
        std::uint8_t bytes[8];
        StoreUnsigned(value, width, order, bytes);
        WriteExactly(bytes, width);
    }
    // Writes the bytes as they are.
    void WriteBytes(std::span<const std::uint8_t> bytes) { WriteExactly(bytes.data(), bytes.size()); }

    // The source the stream reads, or nullptr while it holds its own buffer.
    const IByteSource* Source() const { return source_.get(); }
    // The stream's own buffer (empty while attached to a source).
    const std::vector<std::uint8_t>& Buffer() const { return buffer_; }
    // Hands the written bytes over without a copy; the stream is empty afterwards.
    std::vector<std::uint8_t> TakeBuffer() {
        position_ = 0;
        return std::move(buffer_);
    }
    // The stream's bytes as a byte source: the attached source itself, or a copy of the own
    // buffer (later writes do not reach the copy).
    std::shared_ptr<const IByteSource> Snapshot() const;

private:
    // Copies up to count bytes from offset and returns how many there were.
    std::size_t ReadAt(std::int64_t offset, std::size_t count, std::uint8_t* destination);
    void ReadExactly(std::uint8_t* destination, std::size_t count);
    void WriteExactly(const std::uint8_t* source, std::size_t count);

    std::vector<std::uint8_t> buffer_;
    std::shared_ptr<const IByteSource> source_;
    // The source's bytes from viewStart_ as far as they are at hand: the memory block of the
    // source last viewed (valid while the source lives), or a window read into window_. Reads
    // inside it copy from it directly.
    static constexpr std::size_t kWindowSize = 64 * 1024;
    std::vector<std::uint8_t> window_;
    std::span<const std::uint8_t> view_;
    std::uint64_t viewStart_ = 0;
    std::int64_t position_ = 0;
};

} // namespace bytrelle
