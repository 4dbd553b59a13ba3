#pragma once
// Writing bytes to a file without risking the file that is there: the bytes go to a new
// file in the same folder, which is flushed to disk and then renamed over the target. When
// anything fails the temporary file is removed, the target is untouched and an exception
// says what went wrong: std::system_error "Cannot save "NAME": REASON" for a failing system
// call, FileChangedError (hex/FileIdentity.h) for a file changed behind our back.
//
// The new file takes over what the old one had: its owner (where allowed), then all of its
// mode bits, set-user-ID and set-group-ID included (a change of owner clears those two, so
// the mode comes after it), and its extended attributes. A file with other names (hard
// links) is either written in place, so that every name sees the new bytes, or split from
// them; SaveOptions::askHardLinks decides.
#include "hex/ByteSource.h"
#include "hex/FileIdentity.h"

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

struct SaveOptions {
    // The file the bytes were opened from, when the save goes back to it: the bytes then go to
    // the path resolved at opening (a symbolic link put at the name since is not followed), and
    // only while the file there is still that one, unchanged; otherwise FileChangedError. The
    // file may have been deleted: the save then creates it. Without it, a symbolic link at the
    // path is followed and the file it names is replaced.
    std::optional<OpenedFile> opened;
    // Without it, the links are kept.
    HardLinkQuestion askHardLinks;
};

struct SavedFile {
    std::string path; // the file written: path, or the file a link or the opening resolved to
    FileIdentity identity;
};

// Saves all bytes of source as path. Returns nothing when askHardLinks answered Cancel.
std::optional<SavedFile> SaveBytesToFile(const IByteSource& source, const std::string& path,
                                         const SaveOptions& options = {});

} // namespace bytrelle
