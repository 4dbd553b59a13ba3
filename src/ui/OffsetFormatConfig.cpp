/*
 * Hands out the installed offset format configuration, or a static fallback while none is
 * installed.
 */
#include "ui/OffsetFormatConfig.h"

namespace bytrelle {

namespace {

// Not owned: the object must outlive its installation. Null selects the fallback, and the setter
// returns the previous pointer so that a caller can put it back.
IOffsetFormatConfig* installed = nullptr;

} // namespace

IOffsetFormatConfig& OffsetFormatConfig() {
    static TStandInOffsetFormatConfig standIn;
    return installed != nullptr ? *installed : standIn;
}

IOffsetFormatConfig* SetOffsetFormatConfig(IOffsetFormatConfig* config) {
    IOffsetFormatConfig* previous = installed;
    installed = config;
    return previous;
}

} // namespace bytrelle
