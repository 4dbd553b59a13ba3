#pragma once
// How a save says what went wrong: "Cannot save "NAME": REASON". A failing system call gives a
// std::system_error, so that callers with their own wording can take the reason; a file changed
// behind our back gives FileChangedError (hex/FileIdentity.h).
#include "hex/FileIdentity.h"

#include <string>
#include <system_error>

namespace bytrelle {

inline std::system_error SaveError(const std::string& shownPath, int error) {
    return std::system_error(error, std::generic_category(), "Cannot save \"" + shownPath + "\"");
}

inline FileChangedError ChangedError(const std::string& shownPath) {
    return FileChangedError("Cannot save \"" + shownPath + "\": " + kChangedReason);
}

} // namespace bytrelle
