/*
 * Keeps the document in one shared memory block. A load swaps in a new block only after the bytes
 * have been read, so a failed file load leaves the old data and selection in place. A load resets
 * the selection, but neither loads nor writes touch the modified flag, which callers set
 * themselves. WriteBytes changes the current block in place and never its length.
 */
#include "model/BufferHexEditor.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bytrelle {

TBufferHexEditor::TBufferHexEditor() : bytes_(std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>{})) {}

TBufferHexEditor::TBufferHexEditor(std::vector<std::uint8_t> bytes)
    : bytes_(std::make_shared<MemoryByteSource>(std::move(bytes))) {}

void TBufferHexEditor::Select(std::int64_t start, std::int64_t end) {
    selectionStart_ = start;
    selectionEnd_ = end;
}

void TBufferHexEditor::LoadFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot open file \"" + fileName + "\"");
    // One read of the whole file where its size is known; piece by piece where it is not.
    std::vector<std::uint8_t> bytes;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // Size 0 takes the other path too: special files such as those in /proc report no size yet
    // have content.
    if (size > 0 && file) {
        bytes.resize(static_cast<std::size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // Keeps just the bytes that arrived, in case the file shrank after its size was taken.
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        file.clear(file.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
    } else {
        file.clear();
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (file.bad())
        throw std::runtime_error("Cannot read file \"" + fileName + "\"");
    bytes_ = std::make_shared<MemoryByteSource>(std::move(bytes));
    selectionStart_ = selectionEnd_ = 0;
}

void TBufferHexEditor::LoadFromSource(const IByteSource& source) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Size()));
    bytes.resize(source.Read(0, bytes.size(), bytes.data()));
    bytes_ = std::make_shared<MemoryByteSource>(std::move(bytes));
    selectionStart_ = selectionEnd_ = 0;
}

void TBufferHexEditor::WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const std::span<std::uint8_t> data = bytes_->MutableBytes();
    // Testing the offset first keeps the subtraction from wrapping. With 10 bytes of data, 3 bytes
    // at offset 8 exceed the 2 left and throw, while an empty write at offset 10 passes.
    if (offset < 0 || offset > static_cast<std::int64_t>(data.size()) ||
        bytes.size() > data.size() - static_cast<std::size_t>(offset))
        throw std::out_of_range("write outside the data");
    std::copy(bytes.begin(), bytes.end(), data.begin() + offset);
}

} // namespace bytrelle
