// Parse times: a generated script of 10 000 lines, and if statements nested 60 deep.
#include "script/ScriptFrontEnd.h"

#include "BenchmarkMain.h"

namespace {

std::string TenThousandLines() {
    std::string s = "options { endian = little; };\r\nstruct Rec { uint id; ushort kind; uchar "
                    "flags; uchar pad; int value; };\r\nuint count; uint n; uint len;\r\n";
    for (int i = 0; i < 10000; ++i) {
        // The five statement forms take turns, 2,000 of each. Every form is exactly one line, so
        // with the three lines of declarations above the script has 10,003 lines.
        switch (i % 5) {
        case 0: s += "count = uint $count;\r\n"; break;
        case 1: s += "if (count > 3 && n < 100) { Rec $r[count]; } else n = n + 1;\r\n"; break;
        case 2: s += "while (n < count) { uchar $tag; len = ushort $len; n++; }\r\n"; break;
        case 3: s += "switch (len) { case 1: n = 0; break; default: n = (n << 2) | 1; }\r\n"; break;
        default: s += "for (n = 0; n < 4; n++) uchar $data[len];\r\n"; break;
        }
    }
    return s;
}

// Depth 2 gives "if (a) if (a) x = 1; else y = 2; else y = 2;": the first else belongs to the
// inner if, the next to the outer one. Depth 0 leaves just "x = 1;".
std::string NestedIfs(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "if (a) ";
    s += "x = 1;";
    for (int i = 0; i < depth; ++i) s += " else y = 2;";
    return s;
}

// Parses the text once per iteration; a text that does not parse fails the benchmark.
void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The result lives for one iteration, so releasing it is part of the measured time.
        const bytrelle::ParsedScript parsed = bytrelle::ParseScript(text);
        // A missing tree is the sign of failure; the diagnostic then supplies the message.
        if (!parsed.tree) {
            state.SkipWithError(("the script does not parse: " + parsed.diagnostic.message).c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed.tree);
    }
}

// The text is generated as an argument, before the loop in Parse starts, and is therefore not
// timed.
void BM_ParseTenThousandLines(benchmark::State& state) { Parse(state, TenThousandLines()); }
BENCHMARK(BM_ParseTenThousandLines)->Unit(benchmark::kMillisecond);

void BM_ParseNestedIfs(benchmark::State& state) {
    Parse(state, NestedIfs(static_cast<int>(state.range(0))));
}
// Each Arg is a separate run whose value arrives as state.range(0), here nesting depths of 60 and
// 500.
BENCHMARK(BM_ParseNestedIfs)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
