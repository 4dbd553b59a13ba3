#pragma once
// The front end and the passes chained over one syntax tree: Check, and the evaluation that an
// apply (DecodingRun.h) and Generate run after it. Each takes the script text as the user sees
// it (lines ending in CR LF) and reports what stopped it as a diagnostic, with positions in
// that text.
#include "symbols/SymbolTable.h"
#include "passes/Evaluator.h"
#include "script/Diagnostic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bytrelle {

class ByteStream;
class Analysis;
class DataReader;

struct RunOptions {
    Evaluator::ProgressHook progress;      // may be empty
    std::int32_t progressInterval = Evaluator::kProgressInterval; // steps between two asks
    std::optional<std::uint32_t> seed;  // of sample generation; from the clock when absent
    std::int64_t maxSampleBytes = std::int64_t{1} << 30; // sample data stops growing here
    NoticeWriter notices; // lines of notice about the script; standard error when empty
};

// What an evaluation ended with.
struct RunOutcome {
    Diagnostic diagnostic;
    std::int64_t position = 0; // where an apply's reading stood at the end (0 when rejected)
    std::int64_t fields = 0;   // fields read or generated
};

// Parses the script and runs the structure and validation passes with the analysis.
Diagnostic Check(Analysis& analysis, const std::string& script);

// Check, then the evaluation with the reader that makeReader makes once the check passed (and
// set the options the reader may need).
RunOutcome Evaluate(Analysis& analysis, const std::string& script, const RunOptions& options,
                    const std::function<std::unique_ptr<DataReader>()>& makeReader);

// Check, then the evaluation in generate mode into the output stream.
Diagnostic Generate(Analysis& analysis, const std::string& script, ByteStream& output,
                    const RunOptions& options = {});

} // namespace bytrelle
