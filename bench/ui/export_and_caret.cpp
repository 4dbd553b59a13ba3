// Decodes a data file with a script in a data editor under the offscreen platform, then prints:
// the time and the growth of peak memory for exporting the result tree as JSON and as CSV
// (the export streams, so the growth should stay small however large the tree), and the time
// per caret move with and without the data inspector following the caret (each move focuses
// the innermost node in the tree, too).
//   export_and_caret SCRIPT DATA [OUTPUT_DIR]
//
// Not part of the CMake build (the benchmarks there link no Qt): run_export_and_caret.sh
// compiles it against the built libraries.
#include "../../tests/ui/RecordingUserInterface.h"
#include "hex/HexDocument.h"
#include "result/ResultTree.h"
#include "ui/config/Configuration.h"
#include "ui/config/OffsetFormatSettings.h"
#include "ui/dataeditor/CaretInspector.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/hexview/HexView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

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

void Export(DataEditor& editor, const QString& file) {
    const long before = PeakKiB();
    QElapsedTimer timer;
    timer.start();
    if (!editor.ExportTree(file)) std::printf("export to %s failed\n", qPrintable(file));
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("export %-4s %8.2f s %10.1f MiB written, peak memory grew by %.1f MiB\n",
                qPrintable(file.section('.', -1)), seconds, QFile(file).size() / 1048576.0,
                (PeakKiB() - before) / 1024.0);
    QFile::remove(file);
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
    editor.ApplyScript(script.str());
    std::printf("decoded %zu nodes in %.2f s, peak memory %.1f MiB\n", editor.Tree().NodeCount(),
                timer.nsecsElapsed() / 1e9, PeakKiB() / 1024.0);

    // The tree view lays its lines out in batches between events; let it finish first.
    timer.restart();
    while (timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("peak memory with the tree shown %.1f MiB\n", PeakKiB() / 1024.0);

    Export(editor, out + "/bytrelle-export.csv");
    Export(editor, out + "/bytrelle-export.json");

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
