#pragma once
// The front end and the passes chained over one syntax tree: Check, Apply and Generate.
// Every caller hands in the script text trimmed at both ends.
#include "passes/Eval.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bytrelle {

class TByteStream;
class TDsManager;

struct TRunOptions {
    TEval::TProgressHook progress;      // may be empty
    std::int32_t progressInterval = TEval::kProgressInterval; // steps between two asks
    std::optional<std::uint32_t> seed;  // of sample generation; from the clock when absent
    std::string* evaluationError = nullptr; // receives the message of an evaluation error
    std::int64_t maxSampleBytes = std::int64_t{1} << 30; // sample data stops growing here
};

// Parses the script and runs the structure and validation passes with the manager. True when
// the script parsed and validated; otherwise the manager's ErrorLine, ErrorColumn and
// ErrorMessage tell why (line and column -1 for a validation error). A literal that does not
// convert raises EConvertError.
bool Check(TDsManager& manager, const std::string& script);

// Check, then the evaluation: against the tree manager's data (adding "Unprocessed Data" for
// two or more bytes left unread), or, in generate mode, into the output stream. An evaluation
// error is shown, ends the evaluation and still counts as success.
bool Apply(TDsManager& manager, const std::string& script, const TRunOptions& options = {});

// Apply in generate mode into the output stream; the generator is gone afterwards.
void Generate(TDsManager& manager, const std::string& script, TByteStream& output,
              const TRunOptions& options = {});

} // namespace bytrelle
