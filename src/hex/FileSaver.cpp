#include "hex/FileSaver.h"

#include "hex/FileMetadata.h"
#include "hex/InPlaceSave.h"
#include "hex/SaveError.h"
#include "hex/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ios>
#include <vector>

namespace bytrelle {
namespace {

namespace fs = std::filesystem;

constexpr size_t kWriteBlock = 8 << 20;

std::string ResolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real.string();
}

// Where the bytes go, and what lies there now.
struct Target {
    std::string path;
    struct stat old {};
    bool exists = false; // a file to replace (a symbolic link there is not one)
};

Target FindTarget(const std::string& path, const SaveOptions& options) {
    Target target;
    target.path = options.opened ? options.opened->path : options.link == LinkAtPath::Follow ? ResolveLink(path) : path;
    target.exists = ::lstat(target.path.c_str(), &target.old) == 0;
    if (options.opened && target.exists &&
        (S_ISLNK(target.old.st_mode) || !(FileIdentity::Of(target.old) == options.opened->identity)))
        throw ChangedError(path);
    if (target.exists && S_ISLNK(target.old.st_mode))
        target.exists = false; // the rename replaces the link
    if (target.exists && S_ISDIR(target.old.st_mode))
        throw SaveError(path, EISDIR);
    if (target.exists && options.keepReadOnly && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        throw SaveError(path, errno);
    return target;
}

// Whether the new bytes go into the file itself; nothing when the save is cancelled.
std::optional<bool> KeepLinks(const Target& target, const std::string& path, const SaveOptions& options) {
    if (!target.exists || !S_ISREG(target.old.st_mode) || target.old.st_nlink < 2)
        return false;
    const HardLinkChoice choice = options.askHardLinks ? options.askHardLinks(path) : HardLinkChoice::Keep;
    if (choice == HardLinkChoice::Cancel)
        return std::nullopt;
    return choice == HardLinkChoice::Keep;
}

// A last look before the rename: the file to replace must still be the one found before.
void CheckUnchanged(const Target& target, const std::string& path) {
    struct stat now {};
    const bool existsNow = ::lstat(target.path.c_str(), &now) == 0;
    if (existsNow != target.exists || (target.exists && !(FileIdentity::Of(now) == FileIdentity::Of(target.old))))
        throw ChangedError(path);
}

// Streams the source in large blocks, straight from memory where it lies there.
void WriteSource(FileSink& sink, const IByteSource& source) {
    std::vector<uint8_t> buffer;
    const uint64_t size = source.Size();
    for (uint64_t offset = 0; offset < size;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kWriteBlock, size - offset));
        auto view = source.View(offset, n);
        if (view.empty()) {
            buffer.resize(n);
            view = {buffer.data(), source.Read(offset, n, buffer.data())};
        }
        sink.Write(view);
        offset += view.size();
    }
}

} // namespace

std::optional<SavedFile> SaveToFile(const std::string& path, const WriteBytes& write, const SaveOptions& options) {
    const Target target = FindTarget(path, options);
    const std::optional<bool> keepLinks = KeepLinks(target, path, options);
    if (!keepLinks)
        return std::nullopt;

    TemporaryFile temp(target.path, path);
    FileSink sink(temp.Fd(), path);
    bool complete = false;
    try {
        complete = write(sink);
    } catch (const std::ios_base::failure&) {
        sink.Finish(); // the stream used on after the sink failed: the sink's error says why
        throw;
    }
    if (!complete)
        return std::nullopt;
    sink.Finish();
    if (*keepLinks)
        return SavedFile{target.path, SaveInPlace(temp.Fd(), sink.Size(), target.path, target.old, path)};

    if (target.exists)
        CarryMetadata(temp.Fd(), target.path, target.old, path);
    else
        GiveNewFileMode(temp.Fd(), target.path, path);
    struct stat written {};
    if (::fstat(temp.Fd(), &written) != 0)
        throw SaveError(path, errno);
    temp.Close();
    if (options.opened)
        CheckUnchanged(target, path);
    temp.PlaceAs(target.path);
    return SavedFile{target.path, FileIdentity::Of(written)};
}

std::optional<SavedFile> SaveBytesToFile(const IByteSource& source, const std::string& path,
                                         const SaveOptions& options) {
    return SaveToFile(
        path,
        [&source](FileSink& sink) {
            WriteSource(sink, source);
            return true;
        },
        options);
}

} // namespace bytrelle
