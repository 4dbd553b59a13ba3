#pragma once
// The data editor's commands run guarded: an exception one raises (a file that cannot be read or
// written, a setting that cannot be saved) is shown in the error box, and the editor goes on.
#include "ui/common/UserInterface.h"

#include <exception>

namespace bytrelle {

template <typename Fn> void Guarded(UserInterface& ui, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
}

} // namespace bytrelle
