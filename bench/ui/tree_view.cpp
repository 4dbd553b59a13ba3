// Builds a result tree of millions of nodes (N structs of 59 leaves under the root, 6 million
// nodes unless another count of millions is given), shows it in the data tree view under the
// offscreen platform and prints: the time from the end of decoding to the first painted view,
// the time until the whole scroll range is laid out (the view answers events meanwhile), the
// time per page of scrolling, and the time for moving the hex caret to focus the
// innermost node at the far end of the data.
//
// Not part of the CMake build (the benchmarks there link no Qt): run_tree_view.sh compiles it
// against the built libraries.
#include "result/ByteStream.h"
#include "result/ResultTree.h"
#include "result/TreeBuilder.h"
#include "session/DataSession.h"
#include "ui/dataeditor/ResultTreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bytrelle;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double millions = argc > 1 ? std::atof(argv[1]) : 6.0;
    constexpr int kLeaves = 59;
    const auto structs = static_cast<int>(millions * 1e6 / (kLeaves + 1));
    const auto size = static_cast<std::size_t>(structs) * kLeaves;

    DataSession session;
    session.OpenBytes(std::vector<std::uint8_t>(size, 0x41));
    ResultTreeView view;
    ResultTree& tree = session.Tree();
    view.SetTree(&tree);
    view.resize(240, 600);
    view.show();
    QApplication::processEvents();

    tree.BeginUpdate();
    tree.ResetTree();
    ByteStream input;
    input.Attach(tree.Data());
    TreeBuilder builder(tree, input);
    const auto uchar = builder.InternName("uchar");
    const auto field = builder.InternName("$b");
    std::int32_t offset = 0;
    for (int s = 0; s < structs; ++s) {
        input.SetPosition(offset);
        builder.BeginStruct(builder.InternName("Rec"), builder.InternName("$r"), s, structs);
        for (int i = 0; i < kLeaves; ++i, ++offset)
            builder.AddLeaf(uchar, field, NodeKind::Char, offset + 1, offset, i, kLeaves, 0x41);
        input.SetPosition(offset);
        builder.EndStruct();
    }
    std::printf("nodes: %zu\n", tree.NodeCount());

    QElapsedTimer timer;
    timer.start();
    tree.EndUpdate();
    view.repaint();
    std::printf("end of decoding to first paint: %.1f ms\n", timer.nsecsElapsed() / 1e6);

    // The view lays its lines out in batches between events; the scroll range is complete
    // when the last batch is done.
    QScrollBar* bar = view.verticalScrollBar();
    timer.restart();
    while (bar->maximum() + bar->pageStep() < static_cast<int>(tree.NodeCount()))
        QApplication::processEvents();
    std::printf("end of decoding to whole scroll range: %.1f ms\n", timer.nsecsElapsed() / 1e6);

    constexpr int kPages = 200;
    timer.restart();
    for (int i = 0; i < kPages; ++i) {
        bar->setValue(bar->value() + bar->pageStep() * 997);
        view.repaint();
    }
    std::printf("scroll by a page and paint: %.3f ms per page\n", timer.nsecsElapsed() / 1e6 / kPages);

    std::vector<qint64> focus;
    for (int i = 0; i < 50; ++i) {
        const auto at = static_cast<std::int64_t>(size) - 1 - i * 7919;
        timer.restart();
        // What the data editor does when the caret moves: focus the innermost node under it.
        view.FocusNode(tree.FindInnermostNode(at, at));
        view.repaint();
        focus.push_back(timer.nsecsElapsed());
    }
    std::sort(focus.begin(), focus.end());
    std::printf("hex caret to focused node and paint: %.3f ms (median)\n", focus[focus.size() / 2] / 1e6);
    return 0;
}
