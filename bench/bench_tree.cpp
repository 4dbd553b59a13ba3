// Building, searching and reporting a result tree of about six million nodes, shaped like the
// decode of an array of records { uint $id; ushort $len; uchar $name[4]; } (8 nodes, 10 bytes
// per record).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>

#include "hex/MemoryByteSource.h"
#include "model/ResultTree.h"
#include "model/TreeReport.h"

namespace bytrelle {
namespace {

constexpr std::int32_t kRecords = 750000; // 8 nodes each: 6 million nodes and the root's array

// Resident memory of this process in bytes (Linux), 0 where it can not be read.
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * 4096;
}

void ReadLeaf(ResultTree& tree, std::string_view type, std::string_view field, NodeKind kind,
              int width, std::int32_t index, std::int32_t count) {
    ByteStream& stream = tree.DataStream();
    const auto start = static_cast<std::int32_t>(stream.Position());
    const std::int32_t v = width == 1   ? stream.ReadUInt8()
                           : width == 2 ? static_cast<std::int16_t>(stream.ReadUInt16())
                                        : stream.ReadInt32();
    tree.AddLeaf(type, field, kind, static_cast<std::int32_t>(stream.Position()), start, index,
                 count, v);
}

void BuildRecords(ResultTree& tree) {
    tree.BeginUpdate();
    tree.DataStream().SetPosition(0);
    tree.ResetTree();
    tree.BeginArray("Rec", "$r", kRecords);
    for (std::int32_t i = 0; i < kRecords; ++i) {
        tree.BeginStruct("Rec", "$r", i, kRecords);
        ReadLeaf(tree, "uint", "$id", NodeKind::Int, 4, 0, 1);
        ReadLeaf(tree, "ushort", "$len", NodeKind::Short, 2, 0, 1);
        tree.BeginArray("uchar", "$name", 4);
        for (std::int32_t k = 0; k < 4; ++k)
            ReadLeaf(tree, "uchar", "$name", NodeKind::Char, 1, k, 4);
        tree.EndArray();
        tree.EndStruct();
    }
    tree.EndArray();
    tree.EndUpdate();
}

std::unique_ptr<ResultTree> MakeTree() {
    auto tree = std::make_unique<ResultTree>();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecords) * 10);
    std::mt19937 random(1);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    tree->DataStream().Attach(std::make_shared<MemoryByteSource>(std::move(bytes)));
    return tree;
}

void BM_BuildTree(benchmark::State& state) {
    auto tree = MakeTree();
    std::int64_t resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree->DataStream().SetPosition(0);
        tree->ResetTree(); // drop the previous round's nodes before measuring memory
        const std::int64_t before = ResidentBytes();
        state.ResumeTiming();
        BuildRecords(*tree);
        state.PauseTiming();
        resident = ResidentBytes() - before;
        state.ResumeTiming();
    }
    const auto nodes = static_cast<double>(tree->NodeCount());
    state.counters["nodes"] = nodes;
    state.counters["bytes_per_node"] = static_cast<double>(tree->MemoryBytes()) / nodes;
    state.counters["rss_per_node"] = static_cast<double>(resident) / nodes;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes));
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindInnermostNode(benchmark::State& state) {
    auto tree = MakeTree();
    BuildRecords(*tree);
    const std::int64_t size = tree->DataStream().Size();
    std::mt19937_64 random(2);
    for (auto _ : state) {
        const auto start = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(size));
        benchmark::DoNotOptimize(tree->FindInnermostNode(start, start));
    }
}
BENCHMARK(BM_FindInnermostNode);

// A stream buffer that only counts what it is given.
class CountingBuffer : public std::streambuf {
public:
    std::int64_t Count = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        Count += n;
        return n;
    }
    int_type overflow(int_type c) override {
        ++Count;
        return c;
    }
};

void BM_WriteTreeReport(benchmark::State& state) {
    auto tree = MakeTree();
    BuildRecords(*tree);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer sink;
        std::ostream out(&sink);
        WriteTreeReport(*tree, out);
        bytes += sink.Count;
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tree->NodeCount()));
}
BENCHMARK(BM_WriteTreeReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace bytrelle

BENCHMARK_MAIN();
