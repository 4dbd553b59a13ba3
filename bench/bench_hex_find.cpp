// Finding a 4-byte pattern at the end of a 1 GB file of random bytes, with and without case.
#include "BenchmarkMain.h"
#include "HexBenchSupport.h"
#include "hex/HexDocument.h"

#include <benchmark/benchmark.h>

namespace bytrelle::bench {
namespace {

constexpr uint64_t kSize = 1ull << 30;
// The data never holds 0xFF, so the pattern occurs only where it was put: at the end.
const std::string kTail = "\xFF" "AbC";

const ScratchFile& DataFile() {
    static const ScratchFile file = [] {
        ScratchFile f("bytrelle-bench-find-1g");
        WriteRandomFile(f.Path(), kSize, 0xFF, kTail);
        return f;
    }();
    return file;
}

void FindAtEnd(benchmark::State& state, bool ignoreCase) {
    HexDocument doc;
    doc.LoadFile(DataFile().Path());
    const std::vector<uint8_t> pattern(kTail.begin(), kTail.end());
    for (auto _ : state) {
        const int64_t at = doc.Find(pattern, 0, static_cast<int64_t>(kSize - 1), ignoreCase);
        if (at != static_cast<int64_t>(kSize - pattern.size()))
            state.SkipWithError("pattern not found at the end");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_Find4BytesAtEndOf1G(benchmark::State& state) { FindAtEnd(state, false); }
void BM_Find4BytesAtEndOf1GIgnoreCase(benchmark::State& state) { FindAtEnd(state, true); }
BENCHMARK(BM_Find4BytesAtEndOf1G)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Find4BytesAtEndOf1GIgnoreCase)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace bytrelle::bench

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
