// Paints one screen of the hex editor view at the end of a sparse file (4 GiB unless a size
// in GiB is given) under the offscreen platform, and prints the time per screen: at the
// same place (the document's file blocks cached) and at a new place each time (a new block
// read from the file). Optionally writes the last screen to a PNG for a look.
//
// Not part of the CMake build (the benchmarks there link no Qt): run_hexview_paint.sh
// compiles it against the built libraries.
#include "ui/hexview/HexView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double MedianMs(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return static_cast<double>(ns[ns.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 gib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 4;
    const char* png = argc > 2 ? argv[2] : nullptr;
    const qint64 size = gib << 30;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size - 16) || !file.seek(size - 16) ||
            file.write("The end is near!", 16) != 16) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            return 1;
        }
    }

    bytrelle::HexView view;
    view.resize(900, 700);
    view.show();
    QApplication::processEvents(); // lets the scroll area settle its scroll bars
    QElapsedTimer timer;
    timer.start();
    view.document().LoadFile(path.toStdString());
    view.document().SetCaretOffset(size - 1);
    view.setFieldRanges({{static_cast<uint64_t>(size - 16), static_cast<uint64_t>(size - 8)},
                         {static_cast<uint64_t>(size - 8), static_cast<uint64_t>(size)}});
    const qint64 loadNs = timer.nsecsElapsed();

    timer.restart();
    QPixmap first = view.grab();
    const qint64 firstNs = timer.nsecsElapsed();

    constexpr int kRuns = 50;
    std::vector<qint64> same, moved;
    for (int i = 0; i < kRuns; ++i) {
        timer.restart();
        QPixmap pixmap = view.grab();
        same.push_back(timer.nsecsElapsed());
    }
    const uint64_t endTop = view.topRow();
    for (int i = 1; i <= kRuns; ++i) {
        view.scrollToRow(endTop - static_cast<uint64_t>(i) * 4096 * 16); // 1 MiB further up each time
        timer.restart();
        QPixmap pixmap = view.grab();
        moved.push_back(timer.nsecsElapsed());
    }
    view.scrollToRow(endTop);
    if (png && !view.grab().save(QString::fromLocal8Bit(png))) {
        std::fprintf(stderr, "cannot save %s\n", png);
        return 1;
    }

    std::printf("file %lld GiB sparse, view %dx%d, %d rows on screen\n", gib, view.width(),
                view.height(), view.visibleRowCount());
    std::printf("load + caret to end: %.3f ms\n", static_cast<double>(loadNs) / 1e6);
    std::printf("first screen at the end: %.3f ms\n", static_cast<double>(firstNs) / 1e6);
    std::printf("screen at the end, repeated (median of %d): %.3f ms\n", kRuns, MedianMs(same));
    std::printf("screen 1 MiB further up each time (median of %d): %.3f ms\n", kRuns, MedianMs(moved));
    return first.isNull() ? 1 : 0;
}
