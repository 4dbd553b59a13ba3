// Building, searching and reporting a result tree of about six million nodes, shaped like the
// decode of an array of records { uint $id; ushort $len; uchar $name[4]; } (8 nodes, 10 bytes
// per record); the search also with the records lying beyond 4 GiB, and with the records read
// from the last to the first, as a script that jumps back before each record reads them.
#include "BenchmarkMain.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>

#include "hex/MemoryByteSource.h"
#include "result/ByteStream.h"
#include "result/ResultTree.h"
#include "result/TreeBuilder.h"
#include "result/TreeReport.h"

namespace bytrelle {
namespace {

constexpr std::int32_t kRecords = 750000; // 8 nodes each: 6 million nodes and the root's array
constexpr std::int64_t kFar = 5ll << 30;   // where the records start in BM_FindInnermostNodeFar

// size bytes of zeros, none of them stored.
class ZeroBytes final : public IByteSource {
public:
    explicit ZeroBytes(std::uint64_t size) : size_(size) {}
    std::uint64_t Size() const override { return size_; }
    std::size_t Read(std::uint64_t offset, std::size_t n, std::uint8_t* dst) const override {
        const std::size_t count =
            offset >= size_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
        std::fill_n(dst, count, std::uint8_t{0});
        return count;
    }

private:
    std::uint64_t size_;
};

// Resident memory of this process in bytes (Linux), 0 where it can not be read.
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * 4096;
}

void ReadLeaf(TreeBuilder& builder, ByteStream& stream, std::string_view type,
              std::string_view field, NodeKind kind, int width, std::int32_t index,
              std::int32_t count) {
    const std::int64_t start = stream.Position();
    const std::int32_t v = RecordValueOf(stream.ReadUnsigned(static_cast<std::size_t>(width), std::endian::little),
                                         static_cast<std::size_t>(width), width == 2);
    builder.AddLeaf(type, field, kind, stream.Position(), start, index, count, v,
                    std::endian::little, width == 2);
}

// The records from the input's position on; backwards, the last one first.
void BuildRecords(ResultTree& tree, ByteStream& input, bool backwards = false) {
    tree.BeginUpdate();
    tree.ResetTree();
    TreeBuilder builder(tree, input);
    const std::int64_t base = input.Position();
    builder.BeginArray("Rec", "$r", kRecords);
    for (std::int32_t i = 0; i < kRecords; ++i) {
        if (backwards)
            input.SetPosition(base + std::int64_t{kRecords - 1 - i} * 10);
        builder.BeginStruct("Rec", "$r", i, kRecords);
        ReadLeaf(builder, input, "uint", "$id", NodeKind::Int, 4, 0, 1);
        ReadLeaf(builder, input, "ushort", "$len", NodeKind::Short, 2, 0, 1);
        builder.BeginArray("uchar", "$name", 4);
        for (std::int32_t k = 0; k < 4; ++k)
            ReadLeaf(builder, input, "uchar", "$name", NodeKind::Char, 1, k, 4);
        builder.EndArray();
        builder.EndStruct();
    }
    builder.EndArray();
    tree.EndUpdate();
}

std::unique_ptr<ResultTree> MakeTree() {
    auto tree = std::make_unique<ResultTree>();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecords) * 10);
    std::mt19937 random(1);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    tree->AttachData(std::make_shared<MemoryByteSource>(std::move(bytes)));
    return tree;
}

// A stream that reads the tree's data from offset 0.
ByteStream InputOf(const ResultTree& tree) {
    ByteStream input;
    input.Attach(tree.Data());
    return input;
}

void BM_BuildTree(benchmark::State& state) {
    auto tree = MakeTree();
    ByteStream input = InputOf(*tree);
    std::int64_t resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        input.SetPosition(0);
        tree->ResetTree(); // drop the previous round's nodes before measuring memory
        const std::int64_t before = ResidentBytes();
        state.ResumeTiming();
        BuildRecords(*tree, input);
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

// The caret at random places among the records starting at base.
void FindInnermostNodes(benchmark::State& state, ResultTree& tree, std::int64_t base) {
    const std::int64_t size = tree.DataSize() - base;
    std::mt19937_64 random(2);
    for (auto _ : state) {
        const std::int64_t start =
            base + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(size));
        benchmark::DoNotOptimize(tree.FindInnermostNode(start, start));
    }
}

void BM_FindInnermostNode(benchmark::State& state) {
    auto tree = MakeTree();
    ByteStream input = InputOf(*tree);
    BuildRecords(*tree, input);
    FindInnermostNodes(state, *tree, 0);
}
BENCHMARK(BM_FindInnermostNode);

void BM_FindInnermostNodeFar(benchmark::State& state) {
    ResultTree tree;
    tree.AttachData(std::make_shared<ZeroBytes>(kFar + std::int64_t{kRecords} * 10));
    ByteStream input = InputOf(tree);
    input.SetPosition(kFar);
    BuildRecords(tree, input);
    FindInnermostNodes(state, tree, kFar);
}
BENCHMARK(BM_FindInnermostNodeFar);

// The first search after the tree changed builds the index of the nodes' ranges.
void BM_IndexBackwardTree(benchmark::State& state) {
    auto tree = MakeTree();
    ByteStream input = InputOf(*tree);
    BuildRecords(*tree, input, true);
    const std::size_t withoutIndex = tree->MemoryBytes();
    for (auto _ : state) {
        state.PauseTiming();
        input.SetPosition(0);
        BuildRecords(*tree, input, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tree->FindInnermostNode(5, 5));
    }
    state.counters["index_bytes_per_node"] =
        static_cast<double>(tree->MemoryBytes() - withoutIndex) /
        static_cast<double>(tree->NodeCount());
}
BENCHMARK(BM_IndexBackwardTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindInnermostNodeBackward(benchmark::State& state) {
    auto tree = MakeTree();
    ByteStream input = InputOf(*tree);
    BuildRecords(*tree, input, true);
    tree->FindInnermostNode(0, 0); // builds the index
    FindInnermostNodes(state, *tree, 0);
}
BENCHMARK(BM_FindInnermostNodeBackward);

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
    ByteStream input = InputOf(*tree);
    BuildRecords(*tree, input);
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

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
