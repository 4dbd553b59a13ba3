// Lexer throughput over a generated script of about 1 MB.
#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/ScriptSource.h"

#include "BenchmarkMain.h"

namespace {

std::string GeneratedScript(size_t bytes) {
    std::string s = "options { endian = big; };\r\nstruct Rec { uint id; ushort kind; };\r\n";
    // Whole records are added until the length reaches the requested size, so the text ends
    // slightly above it. The record number makes each comment different, while the modulo limits
    // the identifiers to count_0 through count_96.
    for (int i = 0; s.size() < bytes; ++i) {
        s += "/* record " + std::to_string(i) + " */\r\nif (count_" + std::to_string(i % 97) +
             " >= 0x1F && n < 100) { Rec $r[count]; n = n + 1; } else uchar $pad;\r\n";
    }
    return s;
}

void BM_LexOneMegabyte(benchmark::State& state) {
    const std::string text = GeneratedScript(1 << 20);
    for (auto _ : state) {
        // Each iteration gets a new lexer and character stream over the same text. The token
        // stream shares the lexer, which is still held here so that its error can be read
        // afterwards.
        auto lexer = std::make_shared<bytrelle::DataScriptLexer>(bytrelle::MakeCharStream(text));
        bytrelle::CommonTokenStream tokens(lexer);
        benchmark::DoNotOptimize(tokens.Size());
        if (!lexer->Error().Ok()) {
            state.SkipWithError(("the script does not lex: " + lexer->Error().message).c_str());
            break;
        }
    }
    // Uses the real length of the text, not the requested 1 << 20.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_LexOneMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bytrelle::bench::RunBenchmarks(argc, argv); }
