#pragma once
// A new file beside the file it is to replace, under a name of its own. It is created for us
// alone: O_EXCL, so whatever already lies at that name (a file, or a symbolic link to one) is
// never opened or written through, and mode 0600, so no other user can open it, not even
// before its first byte. It is removed when it goes, unless it was put in place or kept.
#include "hex/UniqueFd.h"

#include <sys/types.h>

#include <string>

namespace bytrelle {

class TemporaryFile {
public:
    // Creates the file in target's folder, with mode (less the umask). Throws std::system_error
    // "Cannot save "SHOWN": REASON".
    TemporaryFile(const std::string& target, const std::string& shownPath, mode_t mode = 0600);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    int Fd() const { return fd_.Get(); }

    // Flushes the bytes to disk and closes the file; throws as the constructor.
    void Close();
    // Renames the closed file to target, replacing what is there, and flushes the folder so that
    // the rename itself lasts (a failure of that flush no longer endangers any data).
    void PlaceAs(const std::string& target);
    // Leaves the file on disk when this goes: it holds bytes that are needed.
    void Keep() { kept_ = true; }

private:
    std::string path_;
    std::string shownPath_;
    UniqueFd fd_;
    bool kept_ = false;
};

} // namespace bytrelle
