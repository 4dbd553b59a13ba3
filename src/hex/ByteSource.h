#pragma once
// A read-only sequence of bytes held by someone else: the form in which the hex document and
// the buffer hex editor hand out their data, and what the decoder's byte stream reads, so
// decoding a large file never copies it. A hex document snapshot never changes once it is
// handed out, whatever happens to the document later, so a reader (the byte stream, a save,
// a search) may hold it as long as it likes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace bytrelle {

class IByteSource {
public:
    virtual ~IByteSource() = default;

    // Number of bytes.
    virtual uint64_t Size() const = 0;

    // Copies up to n bytes starting at offset into dst and returns how many were copied:
    // n, or fewer when the end comes first (0 when offset >= Size()). Throws
    // std::runtime_error when the bytes can not be read (an I/O error of the file below).
    virtual size_t Read(uint64_t offset, size_t n, uint8_t* dst) const = 0;

    // Fast path: the bytes at offset as they lie in memory, without copying. The span may
    // be shorter than n (it ends where the memory block ends) and is empty when the bytes
    // at offset are not held in memory. It stays valid as long as this source lives.
    virtual std::span<const uint8_t> View(uint64_t offset, size_t n) const {
        (void)offset;
        (void)n;
        return {};
    }
};

} // namespace bytrelle
