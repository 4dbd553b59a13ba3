#pragma once
// What the result tree needs of the hex editor that holds the data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "hex/ByteSource.h"

namespace bytrelle {

class IHexEditor {
public:
    virtual ~IHexEditor() = default;

    // The current bytes, shared read-only: decoding reads them without a copy.
    virtual std::shared_ptr<const IByteSource> Bytes() const = 0;
    virtual std::int64_t DataSize() const = 0;

    // Replace the data; failures raise the editor's error.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    virtual void LoadFromSource(const IByteSource& source) = 0;

    // Overwrite bytes in place (never insert); an offset outside the data raises an error.
    virtual void WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void Repaint() = 0;

    // The selection, both ends inclusive; the start may lie behind the end.
    virtual std::int64_t SelectionStart() const = 0;
    virtual std::int64_t SelectionEnd() const = 0;
};

} // namespace bytrelle
