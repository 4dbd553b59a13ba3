#pragma once
// Runs the scan of a search on a worker thread while the window keeps answering: repaints and
// timers go on at once; the user's input waits until the task's progress dialog comes up
// (after about half a second, see TaskProgress), which then keeps it from every other window
// until the scan ends or is cancelled. So the document cannot change under the scan.
#include "hex/ByteFinder.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace bytrelle {

// What runs on the worker: the scan, handed the progress hook it must call now and then;
// it returns false when the hook stopped it.
using Scan = std::function<bool(const ScanProgress& progress)>;

// Runs scan over the offsets from ... end and returns once it is over: true when it ran to its
// end, false when the user cancelled it. An exception of the scan is thrown again here.
bool RunScanInBackground(QWidget* parent, const QString& caption, std::uint64_t from,
                         std::uint64_t end, const Scan& scan);

} // namespace bytrelle
