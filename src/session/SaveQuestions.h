#pragma once
// What saving a session's data may ask the user, worded by the session; the window only shows
// the question and hands back the answer. "%1" in a text stands for the file's path.
#include "hex/FileSaver.h"

#include <functional>
#include <string>

namespace bytrelle {

// The answers when the file to save over was changed by another program since it was opened.
enum class ChangedFileChoice { Reload, SaveElsewhere, Cancel };

struct SaveQuestions {
    std::function<ChangedFileChoice(const std::string& question)> changedFile;
    std::function<HardLinkChoice(const std::string& question)> hardLinks;
};

// How a save ended.
enum class SaveOutcome {
    Saved,         // the data is in the file, which the session reads from now on
    Cancelled,     // nothing was written
    Reloaded,      // nothing was written; the session holds the changed file as it is now
    SaveElsewhere, // nothing was written; the user wants to give another name
};

namespace savemsg {

inline constexpr const char* kFileChangedQuestion =
    "\"%1\" has been changed by another program since it was opened. Saving over it would "
    "destroy those changes.\n"
    "Reload the file (your changes here are lost), or save your data elsewhere?";
inline constexpr const char* kHardLinksQuestion =
    "\"%1\" has other names (hard links).\n"
    "Keep Link writes into the file itself, so that every name shows the new data (a backup "
    "copy is made first).\n"
    "Break Link saves a new file under this name only; the other names keep the old data.";

} // namespace savemsg

} // namespace bytrelle
