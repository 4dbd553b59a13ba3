// Saving an edited 1 GB file, beside copying it with cp.
#include "BenchmarkMain.h"
#include "HexBenchSupport.h"
#include "hex/HexDocument.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bytrelle::bench {
namespace {

constexpr uint64_t kSize = 1ull << 30;

const ScratchFile& SourceFile() {
    static const ScratchFile file = [] {
        ScratchFile f("bytrelle-bench-save-1g");
        // With an empty tail the random bytes fill the whole size: 128 blocks of 8 MiB from seeds
        // 1 to 128, with no byte equal to 0.
        WriteRandomFile(f.Path(), kSize, 0, "");
        return f;
    }();
    return file;
}

// Constructing this only forms the path; the file appears with the first copy or save. The three
// benchmarks share it, so later rounds write over an existing target.
const ScratchFile kTarget("bytrelle-bench-save-1g-out");

void BM_Copy1GWithCp(benchmark::State& state) {
    // Calling SourceFile() before the loop keeps the writing of the 1 GiB source out of the
    // measured time.
    const std::string command = "cp " + SourceFile().Path() + " " + kTarget.Path();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
// The copying happens in a child process, whose CPU time is not counted as this process's, so
// wall-clock time is the one that means something.
BENCHMARK(BM_Copy1GWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyAndSync1GWithCp(benchmark::State& state) {
    // cp can return while data is still only in the page cache; sync waits until the target is
    // written out. Because of &&, a failure of either command gives a nonzero result.
    const std::string command = "cp " + SourceFile().Path() + " " + kTarget.Path() + " && sync " + kTarget.Path();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_CopyAndSync1GWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save1GEditedFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HexDocument doc;
        doc.LoadFile(SourceFile().Path());
        const std::vector<uint8_t> edit{'e', 'd', 'i', 't'};
        // The edit starts at offset 536,870,912, the middle of the file.
        doc.WriteValue(kSize / 2, edit); // three pieces: file, edit, file
        state.ResumeTiming();
        if (!doc.SaveFile(kTarget.Path())) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
// Wall-clock time also includes waiting for the disk, and makes the figure comparable with the cp
// runs.
BENCHMARK(BM_Save1GEditedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace bytrelle::bench

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
