#include "hex/FileSaver.h"

#include "hex/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace bytrelle {
namespace {

namespace fs = std::filesystem;

constexpr size_t kWriteBlock = 8 << 20;

// "Cannot save "NAME": REASON"; a system_error, so that callers with their own wording can
// take the reason.
std::system_error SaveError(const std::string& path, int error) {
    return std::system_error(error, std::generic_category(), "Cannot save \"" + path + "\"");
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

FileChangedError ChangedError(const std::string& path) {
    return FileChangedError("Cannot save \"" + path + "\": " + kChangedReason);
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
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// Copies size bytes from the start of one file to the start of another.
void CopyFile(int from, int to, uint64_t size, const std::string& shownPath) {
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kWriteBlock, size)));
    for (uint64_t offset = 0; offset < size;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - offset));
        const ssize_t got = ::pread(from, buffer.data(), n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw SaveError(shownPath, got < 0 ? errno : EIO);
        for (size_t done = 0; done < static_cast<size_t>(got);) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, static_cast<size_t>(got) - done,
                                         static_cast<off_t>(offset + done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                throw SaveError(shownPath, errno);
            done += static_cast<size_t>(put);
        }
        offset += static_cast<uint64_t>(got);
    }
}

// Makes `to` hold exactly the first size bytes of `from`, flushed to disk.
void Overwrite(int from, int to, uint64_t size, const std::string& shownPath) {
    CopyFile(from, to, size, shownPath);
    if (::ftruncate(to, static_cast<off_t>(size)) != 0 || ::fsync(to) != 0)
        throw SaveError(shownPath, errno);
}

// Copies the extended attributes of the file at `from` to fd. Attributes of the user's own
// namespace must come along; those of namespaces that need privileges we may lack (trusted,
// security) are kept where the kernel lets us, as the owner is.
void CopyAttributes(const std::string& from, int fd, const std::string& shownPath) {
#ifdef __linux__
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
        if (size < 0 && (errno == ENOTSUP || errno == ENOSYS))
            return; // the file system keeps none
        if (size < 0)
            throw SaveError(shownPath, errno);
        names.resize(static_cast<size_t>(size));
        const ssize_t got = ::llistxattr(from.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) // ERANGE: the list grew in between; ask again
            throw SaveError(shownPath, errno);
    }
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        const ssize_t size = ::lgetxattr(from.c_str(), name, nullptr, 0);
        value.resize(size > 0 ? static_cast<size_t>(size) : 0);
        const ssize_t got = size <= 0 ? size : ::lgetxattr(from.c_str(), name, value.data(), value.size());
        const bool ownNamespace = std::strncmp(name, "user.", 5) == 0;
        if (got < 0 || ::fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0) != 0) {
            if (ownNamespace)
                throw SaveError(shownPath, errno);
        }
    }
#else
    (void)from, (void)fd, (void)shownPath;
#endif
}

// Gives the new file what the old one had. The owner comes first: changing it clears the
// set-user-ID and set-group-ID bits and file capabilities, which the attributes and the mode
// then put back. Keeping the owner needs privileges we may not have; the file is ours then.
void CopyMetadata(int fd, const std::string& from, const struct stat& old, const std::string& shownPath) {
    [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    CopyAttributes(from, fd, shownPath);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        throw SaveError(shownPath, errno);
}

// Keeps the hard links: the new bytes, already complete in temp, are copied into the target
// itself. A backup copy of the old bytes comes first; should the copy fail, the backup is
// written back, and should that fail too, it stays and the error says where.
SavedFile WriteInPlace(TempFile& temp, const uint64_t newSize, const std::string& target,
                       const struct stat& old, const std::string& shownPath) {
    UniqueFd out(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!out.Valid())
        throw SaveError(shownPath, errno);
    struct stat now {};
    if (::fstat(out.Get(), &now) != 0)
        throw SaveError(shownPath, errno);
    if (!(FileIdentity::Of(now) == FileIdentity::Of(old)))
        throw ChangedError(shownPath);

    TempFile backup;
    CreateTemp(backup, fs::path(target), shownPath);
    Overwrite(out.Get(), backup.fd.Get(), static_cast<uint64_t>(old.st_size), shownPath);
    try {
        Overwrite(temp.fd.Get(), out.Get(), newSize, shownPath);
    } catch (const std::runtime_error& e) {
        try {
            Overwrite(backup.fd.Get(), out.Get(), static_cast<uint64_t>(old.st_size), shownPath);
            // The old bytes are back; so is the old time, so that whoever reads the file (the
            // document among them) still finds the file it opened.
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            ::futimens(out.Get(), times);
        } catch (const std::runtime_error&) {
            backup.placed = true;
            throw std::runtime_error(std::string(e.what()) + "; the old bytes are kept in \"" +
                                     backup.path + "\"");
        }
        throw;
    }
    // Writing clears the set-user-ID and set-group-ID bits unless we are privileged.
    if (::fstat(out.Get(), &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777)) {
        [[maybe_unused]] const int ignored = ::fchmod(out.Get(), old.st_mode & 07777);
    }
    if (::fstat(out.Get(), &now) != 0)
        throw SaveError(shownPath, errno);
    return {target, FileIdentity::Of(now)};
}

} // namespace

std::optional<SavedFile> SaveBytesToFile(const IByteSource& source, const std::string& path,
                                         const SaveOptions& options) {
    const std::string target = options.opened ? options.opened->path : ResolveLink(path);
    struct stat old {};
    bool exists = ::lstat(target.c_str(), &old) == 0;
    if (options.opened && exists &&
        (S_ISLNK(old.st_mode) || !(FileIdentity::Of(old) == options.opened->identity)))
        throw ChangedError(path);
    if (exists && S_ISLNK(old.st_mode))
        exists = false; // a link that names no file: the rename replaces the link
    if (exists && S_ISDIR(old.st_mode))
        throw SaveError(path, EISDIR);
    bool keepLinks = false;
    if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1) {
        const HardLinkChoice choice = options.askHardLinks ? options.askHardLinks(path) : HardLinkChoice::Keep;
        if (choice == HardLinkChoice::Cancel)
            return std::nullopt;
        keepLinks = choice == HardLinkChoice::Keep;
    }

    TempFile temp;
    CreateTemp(temp, fs::path(target), path);
    WriteSource(temp.fd.Get(), source, path);
    if (keepLinks) {
        if (::fsync(temp.fd.Get()) != 0)
            throw SaveError(path, errno);
        return WriteInPlace(temp, source.Size(), target, old, path);
    }
    if (exists)
        CopyMetadata(temp.fd.Get(), target, old, path);
    struct stat written {};
    if (::fsync(temp.fd.Get()) != 0 || ::fstat(temp.fd.Get(), &written) != 0)
        throw SaveError(path, errno);
    if (!temp.fd.Reset())
        throw SaveError(path, errno);
    // A last look before the rename: the file to replace must still be the one checked above.
    if (options.opened) {
        struct stat now {};
        const bool existsNow = ::lstat(target.c_str(), &now) == 0;
        if (existsNow != exists || (exists && !(FileIdentity::Of(now) == FileIdentity::Of(old))))
            throw ChangedError(path);
    }
    if (::rename(temp.path.c_str(), target.c_str()) != 0)
        throw SaveError(path, errno);
    temp.placed = true;
    // Make the rename itself durable; a failure here no longer endangers any data.
    const fs::path folder = fs::path(target).has_parent_path() ? fs::path(target).parent_path() : ".";
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.Valid())
        ::fsync(dir.Get());
    return SavedFile{target, FileIdentity::Of(written)};
}

} // namespace bytrelle
