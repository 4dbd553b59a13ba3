// How long the window goes without answering while Find Next runs over a sparse file (4 GiB
// unless a size in GiB is given) whose bytes do not hold the pattern, so the whole file is
// scanned. A 10 ms timer stands for the window: the longest gap between its ticks is the
// longest the window could not answer. Measured for the data editor's Find Next (the scan on a
// worker thread), first with the file not yet in the page cache and then again, and for
// comparison for the same search run on the window's own thread. Exits 2 when a gap of the
// data editor's Find Next reached 100 ms.
//
// Not part of the CMake build (the benchmarks there link no Qt): run_find_responsiveness.sh
// compiles it against the built libraries.
#include "hex/DataSearch.h"
#include "hex/HexDocument.h"
#include "ui/common/OffsetFormatSettings.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/common/UserInterface.h"
#include "ui/hexview/HexView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Messages are counted, never shown: nothing may wait for a click.
class QuietUserInterface : public bytrelle::UserInterface {
public:
    std::vector<std::string> texts;
    bool ConfirmWarning(const std::string& text) override { return texts.push_back(text), false; }
    void ShowInformation(const std::string& text) override { texts.push_back(text); }
    void ShowError(const std::string& text) override { texts.push_back(text); }
    void WriteLine(const std::string& text) override { texts.push_back(text); }
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    bytrelle::SaveChoice AskToSave(const std::string& text) override {
        return texts.push_back(text), bytrelle::SaveChoice::Cancel;
    }
};

struct Gaps {
    qint64 totalMs = 0;
    qint64 longestMs = 0;
    int ticks = 0;
};

// Runs the search while a 10 ms timer ticks, and measures the gaps between the ticks (the
// first from the start of the search, the last up to its end).
Gaps Measure(const std::function<void()>& search) {
    Gaps gaps;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gaps.longestMs = std::max(gaps.longestMs, now - last);
        last = now;
        ++gaps.ticks;
    });
    ticker.start(10);
    clock.start();
    search();
    gaps.totalMs = clock.elapsed();
    gaps.longestMs = std::max(gaps.longestMs, gaps.totalMs - last);
    return gaps;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 gib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 4;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.bin"));
    {
        // A hole of the whole size: nothing is written.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(gib << 30)) != 0) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            return 1;
        }
        ::close(fd);
    }

    QuietUserInterface ui;
    bytrelle::InMemoryOffsetFormatSettings offsets;
    bytrelle::DataEditor editor(ui, offsets);
    editor.resize(900, 700);
    editor.show();
    editor.LoadFile(path.toStdString());
    bytrelle::FindDataOptions& options = editor.FindOptions();
    options.Data = {'n', 'e', 'e', 'd', 'l', 'e'};
    QApplication::processEvents();

    // The first search reads the file into the page cache, the second finds it there.
    const Gaps first = Measure([&] { editor.FindNextInData(); });
    const Gaps again = Measure([&] { editor.FindNextInData(); });
    const bool backgroundNoMatch = ui.texts == std::vector<std::string>(2, "No match found.");

    bytrelle::HexDocument& document = editor.hexView()->document();
    const Gaps frozen = Measure([&] {
        try {
            bytrelle::FindNextInDocument(document, options);
        } catch (const bytrelle::DataSearchError&) {
        }
    });

    std::printf("file %lld GiB sparse, pattern not in it\n", gib);
    const auto print = [](const char* what, const Gaps& gaps) {
        std::printf("%-44s %6lld ms, %4d ticks, longest gap %4lld ms\n", what, gaps.totalMs, gaps.ticks,
                    gaps.longestMs);
    };
    print("Find Next (worker thread), first:", first);
    print("Find Next (worker thread), again:", again);
    print("same search on the window's thread, again:", frozen);
    if (!backgroundNoMatch) {
        std::fprintf(stderr, "Find Next did not end with \"No match found.\"\n");
        return 1;
    }
    return std::max(first.longestMs, again.longestMs) < 100 ? 0 : 2;
}
