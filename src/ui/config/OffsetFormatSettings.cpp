/*
 * Keeps one process-wide pointer to the offset format settings; lookups follow it, or a static
 * in-memory object while it is null.
 */
#include "ui/config/OffsetFormatSettings.h"

namespace bytrelle {

namespace {

OffsetFormatSettings* installed = nullptr;

} // namespace

OffsetFormatSettings& OffsetFormatSettingsInUse() {
    static InMemoryOffsetFormatSettings standIn;
    return installed != nullptr ? *installed : standIn;
}

// Returning the former pointer lets a caller put it back later.
OffsetFormatSettings* InstallOffsetFormatSettings(OffsetFormatSettings* config) {
    OffsetFormatSettings* previous = installed;
    installed = config;
    return previous;
}

} // namespace bytrelle
