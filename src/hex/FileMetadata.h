#pragma once
// What a file has beside its bytes, carried over to the new file that replaces it: its owner
// (where allowed), then all of its mode bits, set-user-ID and set-group-ID included (a change
// of owner clears those two, so the mode comes after it), and its extended attributes. A file
// that replaces none gets the mode any new file gets in its folder.
#include <sys/stat.h>

#include <string>

namespace bytrelle {

// Gives the file open as fd what the file at `from` (described by old) has. Throws
// std::system_error "Cannot save "SHOWN": REASON".
void CarryMetadata(int fd, const std::string& from, const struct stat& old, const std::string& shownPath);

// Gives the file open as fd the mode a file created with mode 0666 gets in target's folder: what
// the umask or the folder's default access list leave of it. Throws as CarryMetadata.
void GiveNewFileMode(int fd, const std::string& target, const std::string& shownPath);

} // namespace bytrelle
