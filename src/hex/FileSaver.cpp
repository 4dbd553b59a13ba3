#include "hex/FileSaver.h"

#include "hex/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace bytrelle {
namespace {

namespace fs = std::filesystem;

constexpr size_t kWriteBlock = 8 << 20;

std::runtime_error SaveError(const std::string& path, int error) {
    return std::runtime_error("Cannot save \"" + path + "\": " + std::strerror(error));
}

// A temporary file that is removed again unless it was renamed into place.
struct TempFile {
    std::string path;
    UniqueFd fd;
    bool placed = false;
    ~TempFile() {
        if (!path.empty() && !placed)
            ::unlink(path.c_str());
    }
};

std::string ResolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real.string();
}

void CreateTemp(TempFile& temp, const fs::path& target, const std::string& shownPath) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Long names are cut so the temporary name stays within the file system's limit.
        const std::string name = "." + target.filename().string().substr(0, 200) + "." +
                                 std::to_string(::getpid()) + "." + std::to_string(++counter) +
                                 ".tmp";
        const std::string candidate = (folder / name).string();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp.fd = UniqueFd(fd);
            temp.path = candidate;
            return;
        }
        if (errno != EEXIST)
            throw SaveError(shownPath, errno);
    }
    throw SaveError(shownPath, EEXIST);
}

void WriteAll(int fd, const uint8_t* bytes, size_t n, const std::string& shownPath) {
    while (n > 0) {
        const ssize_t done = ::write(fd, bytes, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            throw SaveError(shownPath, errno);
        bytes += done;
        n -= static_cast<size_t>(done);
    }
}

// Asks the kernel to start putting the block just written on disk, so that the flush before
// the rename finds little left to do and writing and flushing overlap. Only a hint: errors
// surface in fsync.
void StartWriteback(int fd, uint64_t offset, size_t n) {
#ifdef __linux__
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)offset, (void)n;
#endif
}

// Streams the source in large blocks, straight from memory where it lies there.
void WriteSource(int fd, const IByteSource& source, const std::string& shownPath) {
    std::vector<uint8_t> buffer;
    const uint64_t size = source.Size();
    for (uint64_t offset = 0; offset < size;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kWriteBlock, size - offset));
        auto view = source.View(offset, n);
        if (view.empty()) {
            buffer.resize(n);
            view = {buffer.data(), source.Read(offset, n, buffer.data())};
        }
        WriteAll(fd, view.data(), view.size(), shownPath);
        StartWriteback(fd, offset, view.size());
        offset += view.size();
    }
}

} // namespace

std::string SaveBytesToFile(const IByteSource& source, const std::string& path) {
    const std::string target = ResolveLink(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        throw SaveError(path, EISDIR);

    TempFile temp;
    CreateTemp(temp, fs::path(target), path);
    if (exists) {
        if (::fchmod(temp.fd.Get(), old.st_mode & 07777) != 0)
            throw SaveError(path, errno);
        // Keeping the owner needs privileges we may not have; the file is ours then.
        [[maybe_unused]] const int ignored = ::fchown(temp.fd.Get(), old.st_uid, old.st_gid);
    }
    WriteSource(temp.fd.Get(), source, path);
    if (::fsync(temp.fd.Get()) != 0)
        throw SaveError(path, errno);
    if (!temp.fd.Reset())
        throw SaveError(path, errno);
    if (::rename(temp.path.c_str(), target.c_str()) != 0)
        throw SaveError(path, errno);
    temp.placed = true;
    // Make the rename itself durable; a failure here no longer endangers any data.
    const fs::path folder = fs::path(target).has_parent_path() ? fs::path(target).parent_path() : ".";
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.Valid())
        ::fsync(dir.Get());
    return target;
}

} // namespace bytrelle
