#pragma once
// Saving into a file that has other names (hard links) so that every name sees the new bytes:
// the new bytes, complete in a temporary file, are copied into the file itself. A backup copy
// of the old bytes comes first; should the copy fail, the backup is written back, and should
// that fail too, the backup stays and the error says where.
#include "hex/FileIdentity.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace bytrelle {

// Copies newSize bytes from the start of the file open as `from` into target, which must still
// be the file old describes (else FileChangedError), and returns target's new identity. Throws
// std::system_error "Cannot save "SHOWN": REASON".
FileIdentity SaveInPlace(int from, uint64_t newSize, const std::string& target, const struct stat& old,
                         const std::string& shownPath);

} // namespace bytrelle
