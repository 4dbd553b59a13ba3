// Replacing all 100 000 matches of a 1-byte pattern in a 100 MB file, and undoing that.
#include "BenchmarkMain.h"
#include "HexBenchSupport.h"
#include "hex/HexDocument.h"

#include <benchmark/benchmark.h>

namespace bytrelle::bench {
namespace {

constexpr uint64_t kSize = 100'000'000;
constexpr uint64_t kMatches = 100'000;

// Random bytes without 0xFF, then 0xFF at every kSize / kMatches-th byte.
const ScratchFile& DataFile() {
    // Runs once, on the first call; later calls return the same file, which no benchmark here
    // writes to.
    static const ScratchFile file = [] {
        ScratchFile f("bytrelle-bench-replace-100m");
        std::vector<uint8_t> bytes(kSize);
        // FillRandom works in steps of 8 bytes and would leave a remainder untouched; 100,000,000
        // is divisible by 8, so the whole vector is filled.
        FillRandom(bytes, 42, 0xFF);
        // The step is 100,000,000 / 100,000 = 1000, so the matches lie at 17, 1017, 2017 and so on
        // up to 99,999,017, which is still inside the file.
        for (uint64_t i = 0; i < kMatches; ++i)
            bytes[i * (kSize / kMatches) + 17] = 0xFF;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a benchmark can open it.
        std::ofstream(f.Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(kSize));
        return f;
    }();
    return file;
}

const std::vector<uint8_t> kPattern{0xFF};
// One byte longer than the pattern, so replacing every match grows the data from 100,000,000 to
// 100,100,000 bytes and shifts what follows each match.
const std::vector<uint8_t> kReplacement{'<', '>'};

void BM_ReplaceAll100kIn100M(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HexDocument doc;
        doc.LoadFile(DataFile().Path());
        state.ResumeTiming();
        if (doc.ReplaceAll(kPattern, kReplacement, 0, false) != kMatches)
            state.SkipWithError("wrong number of replacements");
    }
}
BENCHMARK(BM_ReplaceAll100kIn100M)->Unit(benchmark::kMillisecond);

void BM_UndoReplaceAll100kIn100M(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HexDocument doc;
        doc.LoadFile(DataFile().Path());
        doc.ReplaceAll(kPattern, kReplacement, 0, false);
        state.ResumeTiming();
        // A single call has to take back all 100,000 replacements, as the size check after it
        // expects.
        doc.Undo();
        if (doc.DataSize() != kSize)
            state.SkipWithError("undo did not restore the size");
    }
}
BENCHMARK(BM_UndoReplaceAll100kIn100M)->Unit(benchmark::kMillisecond);

// A single-byte edit in a document that already has 200 000 pieces.
void BM_SingleEditAfterReplaceAll(benchmark::State& state) {
    // Set up once outside the loop, so the edits of all iterations add up in the same document.
    HexDocument doc;
    doc.LoadFile(DataFile().Path());
    doc.ReplaceAll(kPattern, kReplacement, 0, false);
    uint64_t at = 0;
    for (auto _ : state) {
        doc.WriteValue(at, kPattern);
        // The remainder keeps the offset inside the data: at a size of 100,100,000, offset
        // 100,095,000 is followed by 2,919.
        at = (at + 7919) % doc.DataSize();
    }
}
BENCHMARK(BM_SingleEditAfterReplaceAll)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bytrelle::bench

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
