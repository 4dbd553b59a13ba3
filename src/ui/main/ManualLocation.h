#pragma once
// Where the workbench finds its manual: beside the program, where an installation puts it
// (PREFIX/share/bytrelle/help beside PREFIX/bin), or in the source tree above a build folder.
#include <QString>

namespace bytrelle {

// The absolute path of the manual's index.html for the program in programDir, the first of
// the places above that holds one; empty when none does.
QString FindManual(const QString& programDir);

} // namespace bytrelle
