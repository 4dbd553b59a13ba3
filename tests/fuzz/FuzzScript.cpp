// Script text -> Check and Apply over a few fuzzed bytes, Generate. The input is split: its
// first byte gives the length of the data (0 ... 63), the bytes behind it are the data, and
// the rest is the script. The progress hook cancels after a bounded number of calls and the
// sample data stays small, so every loop ends.
#include "../passes/EvaluatorTestSupport.h"
#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "script/TrimmedScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace bytrelle;

constexpr int kMaxProgressCalls = 2;       // the ask at the start passes, the next one cancels
constexpr std::int32_t kProgressInterval = 256; // steps: loops end early, the search stays fast
constexpr std::int64_t kMaxSampleBytes = 1024;

RunOptions BoundedOptions(int& calls) {
    RunOptions options;
    options.seed = 1;
    options.maxSampleBytes = kMaxSampleBytes;
    options.progressInterval = kProgressInterval;
    options.progress = [&calls](const EvaluationProgress&) { return ++calls >= kMaxProgressCalls; };
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t dataLength = std::min<std::size_t>(data[0] & 0x3F, size - 1);
    std::vector<std::uint8_t> bytes(data + 1, data + 1 + dataLength);
    const std::string text(reinterpret_cast<const char*>(data + 1 + dataLength),
                           size - 1 - dataLength);
    const std::string script = TrimScript(text).text;
    int calls = 0;
    // Apply runs Check first; a rejected script ends here.
    if (!testing_support::ApplyScript(script, std::move(bytes), BoundedOptions(calls)).ok)
        return 0;
    Analysis manager;
    ByteStream output;
    calls = 0;
    Generate(manager, script, output, BoundedOptions(calls));
    if (output.Size() > kMaxSampleBytes) __builtin_trap();
    return 0;
}
