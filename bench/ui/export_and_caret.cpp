// Decodes a data file with a script in a data editor under the offscreen platform, then prints:
// the time and the peak memory above what was in use before for exporting the result tree as
// JSON and as CSV (the export streams, so the growth should stay small however large the
// tree), and the time per caret move with and without the data inspector following the caret
// (each move focuses the innermost node in the tree, too). Fails when the decoding or an export
// fails.
//   export_and_caret SCRIPT DATA [OUTPUT_DIR]
//
// Not part of the CMake build (the benchmarks there link no Qt): run_export_and_caret.sh
// compiles it against the built libraries.
#include "../../tests/ui/RecordingUserInterface.h"
#include "hex/HexDocument.h"
#include "result/ResultTree.h"
#include "ui/common/Configuration.h"
#include "ui/common/OffsetFormatSettings.h"
#include "ui/dataeditor/CaretInspector.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/hexview/HexView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

using namespace bytrelle;

namespace {

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"), -1 when it is not there.
long StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    return -1;
}

// Starts a new high-water mark of resident memory at the memory in use now, so that the peak
// of what follows shows even below the decoding's peak: what the process freed goes back to the
// system first (else it could be used again unseen), then the kernel's mark is set to the
// resident size. Returns that size in KiB, or -1 when the mark can not be reset.
long ResetPeakKiB() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    return clear ? StatusKiB("VmRSS") : -1;
}

bool Export(DataEditor& editor, const QString& file) {
    const long before = ResetPeakKiB();
    if (before < 0) {
        std::fprintf(stderr, "cannot reset the peak of resident memory (/proc/self/clear_refs)\n");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    const bool exported = editor.ExportTree(file);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long peak = StatusKiB("VmHWM");
    if (!exported) {
        std::fprintf(stderr, "export to %s failed\n", qPrintable(file));
        return false;
    }
    std::printf("export %-4s %8.2f s %10.1f MiB written, peak memory %.1f MiB above the %.1f MiB "
                "in use before\n",
                qPrintable(file.section('.', -1)), seconds, QFile(file).size() / 1048576.0,
                (peak - before) / 1024.0, before / 1024.0);
    QFile::remove(file);
    return true;
}

// Moves the caret to random offsets and lets each move's updates run; microseconds per move.
double CaretMove(DataEditor& editor, std::mt19937_64& random) {
    HexDocument& document = editor.hexView()->document();
    std::uniform_int_distribution<std::int64_t> offset(0, document.DataSize() - 1);
    constexpr int kMoves = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kMoves; ++i) {
        document.SetCaretOffset(offset(random));
        QApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e3 / kMoves;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: export_and_caret SCRIPT DATA [OUTPUT_DIR]\n");
        return 2;
    }
    const QString out = argc > 3 ? argv[3] : "/tmp";
    std::ifstream scriptFile(argv[1]);
    std::stringstream script;
    script << scriptFile.rdbuf();

    RecordingUserInterface ui;
    InMemoryOffsetFormatSettings offsets;
    DataEditor editor(ui, offsets);
    editor.resize(1000, 700);
    editor.show();
    editor.LoadFile(argv[2]);
    QElapsedTimer timer;
    timer.start();
    const Diagnostic decoded = editor.ApplyScript(script.str());
    if (!decoded.Ok()) {
        std::fprintf(stderr, "decoding failed: %s\n", decoded.message.c_str());
        return 1;
    }
    std::printf("decoded %zu nodes in %.2f s, peak memory %.1f MiB\n", editor.Tree().NodeCount(),
                timer.nsecsElapsed() / 1e9, PeakKiB() / 1024.0);

    // The tree view lays its lines out in batches between events; let it finish first.
    timer.restart();
    while (timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("peak memory with the tree shown %.1f MiB\n", PeakKiB() / 1024.0);

    if (!Export(editor, out + "/bytrelle-export.csv") || !Export(editor, out + "/bytrelle-export.json"))
        return 1;

    std::mt19937_64 random(7);
    const double plain = CaretMove(editor, random);
    DataInspectorSettings settings;
    CaretInspector inspector(ui, settings);
    inspector.show();
    inspector.Follow(&editor);
    const double inspected = CaretMove(editor, random);
    std::printf("caret move: %.1f us without the data inspector, %.1f us with it\n", plain, inspected);
    return 0;
}
