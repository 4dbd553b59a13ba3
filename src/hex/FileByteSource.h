#pragma once
// The bytes of a file, read where they lie: positioned reads through a small block cache,
// never the whole file at once and never a memory mapping (a mapping turns a file that
// another program truncates into a SIGBUS; a read merely comes back short).
//
// The size is taken when the file is opened. Should the file shrink afterwards, the bytes
// that are gone read as zeros and ShrankOnDisk() turns true; the document stays usable and
// its data keeps the size it had. Reads that fail for other reasons throw.
#include "hex/ByteSource.h"
#include "hex/UniqueFd.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bytrelle {

class FileByteSource final : public IByteSource {
public:
    // Opens the file for reading; throws std::runtime_error with the reason when it can't.
    explicit FileByteSource(std::string path);

    uint64_t Size() const override { return size_; }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override;

    const std::string& Path() const { return path_; }
    bool ShrankOnDisk() const { return shrank_.load(std::memory_order_relaxed); }

private:
    static constexpr size_t kBlockSize = 64 * 1024;
    static constexpr size_t kCachedBlocks = 32;

    struct CachedBlock {
        uint64_t index = UINT64_MAX;
        uint64_t lastUse = 0;
        std::vector<uint8_t> bytes;
    };

    void ReadFromFile(uint64_t offset, size_t n, uint8_t* dst) const;
    const CachedBlock& BlockAt(uint64_t index) const;

    std::string path_;
    UniqueFd fd_;
    uint64_t size_ = 0;
    mutable std::atomic<bool> shrank_{false};
    mutable std::mutex cacheMutex_;
    mutable std::vector<CachedBlock> cache_;
    mutable uint64_t useClock_ = 0;
};

} // namespace bytrelle
