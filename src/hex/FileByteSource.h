#pragma once
// The bytes of a file, read where they lie: positioned reads through a small block cache,
// never the whole file at once and never a memory mapping (a mapping turns a file that
// another program truncates into a SIGBUS; a read merely comes back short).
//
// The file's identity (hex/FileIdentity.h) is taken when it is opened, and every block read
// from disk is checked against it after the read: when another program has rewritten or
// truncated the file since, the read throws FileChangedError instead of handing out bytes of
// another version (blocks cached before stay as they were read). A file replaced by rename
// goes on reading the opened one. Reads that fail for other reasons throw std::runtime_error.
#include "hex/ByteSource.h"
#include "hex/FileIdentity.h"
#include "hex/UniqueFd.h"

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
    // The path the file was found at when it was opened (symbolic links resolved) and its
    // identity then.
    const OpenedFile& Opened() const { return opened_; }
    // True when the opened file (whatever name it has now) differs from what it was.
    bool ChangedOnDisk() const;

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
    OpenedFile opened_;
    mutable std::mutex cacheMutex_;
    mutable std::vector<CachedBlock> cache_;
    mutable uint64_t useClock_ = 0;
};

} // namespace bytrelle
