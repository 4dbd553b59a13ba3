#include "hex/FileByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bytrelle {
namespace {

std::runtime_error FileError(const char* what, const std::string& path, int error) {
    return std::runtime_error(std::string(what) + " \"" + path + "\": " + std::strerror(error));
}

} // namespace

FileByteSource::FileByteSource(std::string path) : path_(std::move(path)) {
    // Without blocking: opening a FIFO would otherwise wait for a writer before it is refused.
    fd_ = UniqueFd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd_.Valid())
        throw FileError("Cannot open file", path_, errno);
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0)
        throw FileError("Cannot read file", path_, errno);
    if (S_ISDIR(st.st_mode))
        throw FileError("Cannot open file", path_, EISDIR);
    // A device, FIFO or socket has no size to page through (and /dev/zero no end).
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error("Cannot open file \"" + path_ + "\": Not a regular file");
    size_ = static_cast<uint64_t>(st.st_size);
    opened_.identity = FileIdentity::Of(st);
    // Saves go to the file found now, not to whatever a link put at the name later points to.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path_.c_str(), nullptr), &std::free);
    opened_.path = real ? std::string(real.get()) : path_;
}

bool FileByteSource::ChangedOnDisk() const {
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0)
        return true;
    return !(FileIdentity::Of(st) == opened_.identity);
}

size_t FileByteSource::Read(uint64_t offset, size_t n, uint8_t* dst) const {
    if (offset >= size_)
        return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
    if (count >= kBlockSize) {
        ReadFromFile(offset, count, dst); // large reads bypass the cache
        return count;
    }
    std::lock_guard lock(cacheMutex_);
    size_t done = 0;
    while (done < count) {
        const uint64_t at = offset + done;
        const CachedBlock& block = BlockAt(at / kBlockSize);
        const size_t inBlock = static_cast<size_t>(at % kBlockSize);
        const size_t part = std::min(count - done, block.bytes.size() - inBlock);
        std::memcpy(dst + done, block.bytes.data() + inBlock, part);
        done += part;
    }
    return count;
}

// Fills dst from the file. The check comes after the read, so that a write of another program
// that lands before or during it is seen (it changes the modification time or the size).
void FileByteSource::ReadFromFile(uint64_t offset, size_t n, uint8_t* dst) const {
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_.Get(), dst + done, n - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError("Cannot read file", path_, errno);
        if (got == 0)
            break; // the file ended early: it was truncated, which the check below reports
        done += static_cast<size_t>(got);
    }
    if (done < n || ChangedOnDisk())
        throw FileChangedError("Cannot read file \"" + path_ + "\": " + kChangedReason);
}

// The cached block with the given index, read in when missing (evicting the least recently
// used one). The caller holds cacheMutex_.
const FileByteSource::CachedBlock& FileByteSource::BlockAt(uint64_t index) const {
    ++useClock_;
    for (CachedBlock& block : cache_) {
        if (block.index == index) {
            block.lastUse = useClock_;
            return block;
        }
    }
    CachedBlock* slot = nullptr;
    if (cache_.size() < kCachedBlocks) {
        slot = &cache_.emplace_back();
    } else {
        slot = &*std::min_element(cache_.begin(), cache_.end(),
                                  [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    }
    const uint64_t start = index * kBlockSize;
    slot->index = UINT64_MAX; // stays invalid if the read throws
    slot->bytes.resize(static_cast<size_t>(std::min<uint64_t>(kBlockSize, size_ - start)));
    ReadFromFile(start, slot->bytes.size(), slot->bytes.data());
    slot->index = index;
    slot->lastUse = useClock_;
    return *slot;
}

} // namespace bytrelle
