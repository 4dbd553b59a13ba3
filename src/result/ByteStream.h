#pragma once
// The byte stream that decoding reads and sample generation writes: a 64-bit position and
// size, and a byte-order flag that applies to the 2- and 4-byte reads and writes.
//
// A stream either reads a byte source it is attached to (read-only; the source is shared, not
// copied) or holds its own growable buffer, which it can also write.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "hex/ByteSource.h"

namespace bytrelle {

// "Stream read error" or "Stream write error"; Offset() is where the failing access started.
class StreamError : public std::runtime_error {
public:
    StreamError(std::string_view message, std::int64_t offset);
    std::int64_t Offset() const { return offset_; }

private:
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

    // Byte order of the 2- and 4-byte reads and writes: with it clear (as created) the first
    // byte is the least significant one.
    bool BigEndian() const { return bigEndian_; }
    void SetBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

    // A read that finds too few bytes consumes what is there, leaves the position at the end
    // and raises "Stream read error".
    std::uint8_t ReadUInt8() { return static_cast<std::uint8_t>(ReadUnsigned<1>()); }
    std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadUnsigned<2>()); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUnsigned<4>()); }

    // Copies up to count bytes from the position into destination and moves past them;
    // returns how many there were.
    std::size_t ReadBytes(std::uint8_t* destination, std::size_t count);

    // Writes at the position and advances; the buffer grows as needed. A stream attached to a
    // source raises "Stream write error".
    void WriteUInt8(std::uint8_t value) { WriteUnsigned<1>(value); }
    void WriteUInt16(std::uint16_t value) { WriteUnsigned<2>(value); }
    void WriteInt32(std::int32_t value) { WriteUnsigned<4>(static_cast<std::uint32_t>(value)); }
    // Writes count bytes from source at the position and moves past them.
    void WriteBytes(const std::uint8_t* source, std::size_t count) { WriteExactly(source, count); }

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
    template <int N>
    std::uint32_t ReadUnsigned();
    template <int N>
    void WriteUnsigned(std::uint32_t value);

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
    bool bigEndian_ = false;
};

template <int N>
std::uint32_t ByteStream::ReadUnsigned() {
    std::uint8_t bytes[N];
    ReadExactly(bytes, N);
    std::uint32_t value = 0;
    for (int i = 0; i < N; ++i) {
        const int k = bigEndian_ ? i : N - 1 - i;
        value = (value << 8) | bytes[k];
    }
    return value;
}

template <int N>
void ByteStream::WriteUnsigned(std::uint32_t value) {
    std::uint8_t bytes[N];
    for (int i = 0; i < N; ++i) {
        const int k = bigEndian_ ? N - 1 - i : i;
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    WriteExactly(bytes, N);
}

} // namespace bytrelle
