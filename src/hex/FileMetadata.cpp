#include "hex/FileMetadata.h"

#include "hex/SaveError.h"
#include "hex/TemporaryFile.h"

#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>
#include <vector>

namespace bytrelle {
namespace {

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

} // namespace

// The owner comes first: changing it clears the set-user-ID and set-group-ID bits and file
// capabilities, which the attributes and the mode then put back. Keeping the owner needs
// privileges we may not have; the file is ours then.
void CarryMetadata(int fd, const std::string& from, const struct stat& old, const std::string& shownPath) {
    [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    CopyAttributes(from, fd, shownPath);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        throw SaveError(shownPath, errno);
}

// An empty file made the usual way shows the mode: reading the umask would need changing it,
// which no other thread must see, and would miss a default access list.
void GiveNewFileMode(int fd, const std::string& target, const std::string& shownPath) {
    const TemporaryFile probe(target, shownPath, 0666);
    struct stat st {};
    if (::fstat(probe.Fd(), &st) != 0 || ::fchmod(fd, st.st_mode & 07777) != 0)
        throw SaveError(shownPath, errno);
}

} // namespace bytrelle
