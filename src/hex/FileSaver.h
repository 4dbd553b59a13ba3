#pragma once
// Writing bytes to a file without risking the file that is there: the bytes go to a new
// file in the same folder, which is flushed to disk and then renamed over the target. The
// target keeps its permissions (and, where allowed, its owner); a symbolic link is followed
// so the file it names is replaced, not the link. When anything fails the temporary file
// is removed, the target is untouched and std::runtime_error says what went wrong.
#include "hex/ByteSource.h"

#include <string>

namespace bytrelle {

// Saves all bytes of source as path; returns the path of the file actually written (path,
// or the file a symbolic link at path points to).
std::string SaveBytesToFile(const IByteSource& source, const std::string& path);

} // namespace bytrelle
