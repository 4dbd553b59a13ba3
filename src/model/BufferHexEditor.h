#pragma once
// A hex editor without a screen: the bytes in memory, a selection and a modified flag. The
// command-line tool and the tests use it where the workbench has its hex editor widget.
#include "model/HexEditor.h"
#include "hex/MemoryByteSource.h"

namespace bytrelle {

class TBufferHexEditor : public IHexEditor {
public:
    TBufferHexEditor();
    explicit TBufferHexEditor(std::vector<std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Data() const { return bytes_->Bytes(); }
    bool Modified() const { return modified_; }
    void Select(std::int64_t start, std::int64_t end);

    std::shared_ptr<const IByteSource> Bytes() const override { return bytes_; }
    std::int64_t DataSize() const override { return static_cast<std::int64_t>(bytes_->Size()); }
    // Raises std::runtime_error "Cannot open file \"NAME\"" when the file can not be read.
    void LoadFromFile(const std::string& fileName) override;
    void LoadFromSource(const IByteSource& source) override;
    // Raises std::out_of_range when the bytes do not lie within the data.
    void WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    void SetModified(bool modified) override { modified_ = modified; }
    void Repaint() override {}
    std::int64_t SelectionStart() const override { return selectionStart_; }
    std::int64_t SelectionEnd() const override { return selectionEnd_; }

private:
    // A load makes a new block: a stream still reading the old one keeps it alive. Writes
    // overwrite the block in place, so a stream reading it sees them.
    std::shared_ptr<MemoryByteSource> bytes_;
    bool modified_ = false;
    std::int64_t selectionStart_ = 0;
    std::int64_t selectionEnd_ = 0;
};

} // namespace bytrelle
