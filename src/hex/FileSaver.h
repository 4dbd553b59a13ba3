#pragma once
// The one way files are written: data, generated samples, scripts, settings and exports alike.
// Nothing risks the file that is there: the bytes go to a new file beside it (hex/
// TemporaryFile.h: created with O_EXCL and mode 0600), written by the caller's callback through
// a sink (hex/FileSink.h), flushed to disk, given what the old file had beside its bytes (hex/
// FileMetadata.h) and renamed over the target. When anything fails or the callback cancels,
// the temporary file is removed and the target is untouched; a failure throws
// std::system_error "Cannot save "NAME": REASON" for a failing system call, FileChangedError
// (hex/FileIdentity.h) for a file changed behind our back, or whatever the callback threw.
//
// A file with other names (hard links) is either written in place, so that every name sees
// the new bytes (hex/InPlaceSave.h), or split from them; SaveOptions::askHardLinks decides.
#include "hex/ByteSource.h"
#include "hex/FileIdentity.h"
#include "hex/FileSink.h"

#include <functional>
#include <optional>
#include <string>

namespace bytrelle {

enum class HardLinkChoice {
    Keep,   // write into the file itself, after a backup copy that restores it should that fail
    Break,  // put a new file at this name; the other names keep the old bytes
    Cancel, // save nothing
};

// Asked with the path shown to the user when the file to replace has other hard links.
using HardLinkQuestion = std::function<HardLinkChoice(const std::string& path)>;

// For saves that replace the file at the name the way a rename does, whatever its other names.
inline HardLinkChoice BreakHardLinks(const std::string&) { return HardLinkChoice::Break; }

// What becomes of a symbolic link at the path to save.
enum class LinkAtPath {
    Follow,  // the file it names is replaced and the link stays; a link that names no file is replaced
    Replace, // the new file takes the link's place
};

struct SaveOptions {
    // The file the bytes were opened from, when the save goes back to it: the bytes then go to
    // the path resolved at opening (a symbolic link put at the name since is not followed), and
    // only while the file there is still that one, unchanged; otherwise FileChangedError. The
    // file may have been deleted: the save then creates it. Without it, `link` says where the
    // bytes go.
    std::optional<OpenedFile> opened;
    // Without it, the links are kept.
    HardLinkQuestion askHardLinks;
    LinkAtPath link = LinkAtPath::Follow;
    // An existing file whose mode keeps us from writing it is left alone (EACCES), as an editor
    // respects a file the user protected; without it, such a file is replaced like any other.
    bool keepReadOnly = false;
};

struct SavedFile {
    std::string path; // the file written: path, or the file a link or the opening resolved to
    FileIdentity identity;
};

// Writes all bytes of the new file through the sink; returns false to cancel the save.
using WriteBytes = std::function<bool(FileSink& sink)>;

// Saves what write writes as path. Returns nothing when askHardLinks answered Cancel or write
// cancelled.
std::optional<SavedFile> SaveToFile(const std::string& path, const WriteBytes& write,
                                    const SaveOptions& options = {});

// Saves all bytes of source as path, in large blocks, straight from memory where they lie
// there. Returns nothing when askHardLinks answered Cancel.
std::optional<SavedFile> SaveBytesToFile(const IByteSource& source, const std::string& path,
                                         const SaveOptions& options = {});

} // namespace bytrelle
