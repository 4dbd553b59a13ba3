#pragma once
// The main of every benchmark program: runs the benchmarks as BENCHMARK_MAIN() does (the
// output as --benchmark_format asks), but the program fails when a benchmark reported an error
// (State::SkipWithError), so that no figure passes whose work failed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bytrelle::bench {

// Shows the runs as the default reporter does and notes whether any of them failed.
class FailureNotingReporter final : public benchmark::BenchmarkReporter {
public:
    bool Failed = false;

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            Failed = Failed || run.error_occurred;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_{benchmark::CreateDefaultDisplayReporter()};
};

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FailureNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed ? 1 : 0;
}

} // namespace bytrelle::bench
