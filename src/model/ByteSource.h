#pragma once
// Read-only access to a run of bytes that someone else holds: a hex document, a file loaded
// into memory, a byte stream. Decoding reads through this, so applying a script to a large
// file never copies it.
#include <cstddef>
#include <cstdint>

namespace bytrelle {

class IByteSource {
public:
    virtual ~IByteSource() = default;

    // Number of bytes.
    virtual std::int64_t Size() const = 0;

    // Copies up to count bytes from offset into destination and returns how many were copied
    // (fewer at the end of the data, none for an offset outside it).
    virtual std::size_t Read(std::int64_t offset, std::size_t count,
                             std::uint8_t* destination) const = 0;

    // All Size() bytes as one contiguous block when the source holds them that way, else
    // nullptr. The pointer is valid until the source next changes.
    virtual const std::uint8_t* ContiguousData() const { return nullptr; }
};

} // namespace bytrelle
