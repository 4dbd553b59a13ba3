#include "hex/InPlaceSave.h"

#include "hex/SaveError.h"
#include "hex/TemporaryFile.h"
#include "hex/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace bytrelle {
namespace {

constexpr size_t kCopyBlock = 8 << 20;

// Copies size bytes from the start of one file to the start of another.
void CopyFile(int from, int to, uint64_t size, const std::string& shownPath) {
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kCopyBlock, size)));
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

} // namespace

FileIdentity SaveInPlace(int from, uint64_t newSize, const std::string& target, const struct stat& old,
                         const std::string& shownPath) {
    UniqueFd out(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!out.Valid())
        throw SaveError(shownPath, errno);
    struct stat now {};
    if (::fstat(out.Get(), &now) != 0)
        throw SaveError(shownPath, errno);
    if (!(FileIdentity::Of(now) == FileIdentity::Of(old)))
        throw ChangedError(shownPath);

    TemporaryFile backup(target, shownPath);
    Overwrite(out.Get(), backup.Fd(), static_cast<uint64_t>(old.st_size), shownPath);
    try {
        Overwrite(from, out.Get(), newSize, shownPath);
    } catch (const std::runtime_error& e) {
        try {
            Overwrite(backup.Fd(), out.Get(), static_cast<uint64_t>(old.st_size), shownPath);
            // The old bytes are back; so is the old time, so that whoever reads the file (the
            // document among them) still finds the file it opened.
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            ::futimens(out.Get(), times);
        } catch (const std::runtime_error&) {
            backup.Keep();
            throw std::runtime_error(std::string(e.what()) + "; the old bytes are kept in \"" + backup.Path() + "\"");
        }
        throw;
    }
    // Writing clears the set-user-ID and set-group-ID bits unless we are privileged.
    if (::fstat(out.Get(), &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777)) {
        [[maybe_unused]] const int ignored = ::fchmod(out.Get(), old.st_mode & 07777);
    }
    if (::fstat(out.Get(), &now) != 0)
        throw SaveError(shownPath, errno);
    return FileIdentity::Of(now);
}

} // namespace bytrelle
