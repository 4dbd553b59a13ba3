#pragma once
// What tells one state of a file from another: the device and inode say which file it is, the
// size and modification time whether its bytes were rewritten. The document takes it when it
// opens a file and compares it before it trusts bytes read later and before it saves, so that
// a file another program rewrote, truncated or replaced is never read or saved as a mix of
// two versions.
//
// A write that lands within the same tick of the file system's clock and keeps the size is
// not seen; nothing short of reading the whole file again could see it.
#include <sys/stat.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bytrelle {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    static FileIdentity Of(const struct stat& st) {
        return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                static_cast<int64_t>(st.st_mtim.tv_nsec)};
    }
    bool SameFile(const struct stat& st) const {
        return device == static_cast<uint64_t>(st.st_dev) && inode == static_cast<uint64_t>(st.st_ino);
    }
    bool operator==(const FileIdentity&) const = default;
};

// The file a document was opened from: the path it resolved to then (symbolic links
// followed) and the identity it had.
struct OpenedFile {
    std::string path;
    FileIdentity identity;
};

// Raised when a file is no longer the one that was opened: its bytes were rewritten, it was
// truncated, or another file or a link took its name. Nothing was read or written.
class FileChangedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kChangedReason = "Changed by another program since it was opened";

} // namespace bytrelle
