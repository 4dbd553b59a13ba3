#pragma once
// What the windows of one workbench share: where messages go, the user's settings, the
// DataScript highlighter, the state of the script search and the printer setup. The main window
// owns them and hands a reference to every analyzer window it opens.
#include "ui/common/DataScriptScanner.h"
#include "ui/common/ScriptSearchOptions.h"
#include "ui/common/PageChoice.h"
#include "ui/common/Configuration.h"

#include <QString>

namespace bytrelle {

class UserInterface;

class SharedResources {
public:
    explicit SharedResources(UserInterface& ui) : ui_(ui) {}
    SharedResources(const SharedResources&) = delete;
    SharedResources& operator=(const SharedResources&) = delete;

    UserInterface& Ui() { return ui_; }
    Configuration& Settings() { return configuration_; }
    // The settings' offset format, as the data editors read and write it.
    OffsetFormatSettings& OffsetFormat() { return offsetFormat_; }
    DataScriptScanner& Highlighter() { return highlighter_; }
    ScriptSearchState& ScriptSearch() { return scriptSearch_; }
    // The printer and page of "Printer Setup", for every report printed in this session.
    PageChoice& Pages() { return pages_; }

private:
    UserInterface& ui_;
    Configuration configuration_;
    ConfiguredOffsetFormat offsetFormat_{configuration_};
    DataScriptScanner highlighter_;
    ScriptSearchState scriptSearch_;
    PageChoice pages_;
};

} // namespace bytrelle
