// Opening a 4 GB (sparse) file and reading one screen at its end.
#include "BenchmarkMain.h"
#include "HexBenchSupport.h"
#include "hex/HexDocument.h"

#include <benchmark/benchmark.h>

namespace bytrelle::bench {
namespace {

constexpr uint64_t kSize = 4ull << 30;
constexpr size_t kScreen = 16 * 64;

// The static local is built on the first call and shared by both benchmarks, so the file is made
// once; its destructor removes it at program exit.
const ScratchFile& SparseFile() {
    static const ScratchFile file = [] {
        ScratchFile f("bytrelle-bench-4g");
        // truncate() does not create a file, so a failure here leads to open() with O_CREAT. A
        // file already at this path is cut to 0 bytes first, so none of its old data remains under
        // the new size.
        if (::truncate(f.Path().c_str(), 0) != 0) {
            const int fd = ::open(f.Path().c_str(), O_CREAT | O_WRONLY, 0644);
            ::close(fd);
        }
        // Growing an empty file writes no data: the 4 GiB are a hole that reads as zeros.
        if (::truncate(f.Path().c_str(), static_cast<off_t>(kSize)) != 0)
            throw std::runtime_error("truncate failed");
        return f;
    }();
    return file;
}

void BM_Open4GSparseFile(benchmark::State& state) {
    const std::string& path = SparseFile().Path();
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so each measurement covers construction,
        // loading and destruction.
        HexDocument doc;
        doc.LoadFile(path);
        benchmark::DoNotOptimize(doc.DataSize());
    }
    // VmHWM is the peak of the whole process so far, including benchmarks that ran earlier in it.
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_Open4GSparseFile)->Unit(benchmark::kMillisecond);

void BM_ReadLastScreenOf4GFile(benchmark::State& state) {
    std::vector<uint8_t> screen(kScreen);
    for (auto _ : state) {
        state.PauseTiming();
        HexDocument doc; // a fresh document each time: nothing cached yet
        doc.LoadFile(SparseFile().Path());
        state.ResumeTiming();
        doc.Bytes().Read(kSize - kScreen, kScreen, screen.data());
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_ReadLastScreenOf4GFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bytrelle::bench

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
