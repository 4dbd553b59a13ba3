#pragma once
// One apply of a script to the data of a result tree. The run owns the input the evaluation
// reads (the tree's data from offset 0) and adds the decoded fields to the tree; it ends with
// the diagnostic, the position the reading reached and the fields read.
#include "passes/AnalysisPipeline.h"
#include "result/ByteStream.h"

#include <string>

namespace bytrelle {

class Analysis;
class ResultTree;

class DecodingRun {
public:
    DecodingRun(Analysis& analysis, ResultTree& tree);
    DecodingRun(const DecodingRun&) = delete;
    DecodingRun& operator=(const DecodingRun&) = delete;

    // Check, then the evaluation, then "Unprocessed Data" for two or more bytes left unread
    // (also after an evaluation error).
    RunOutcome Run(const std::string& script, const RunOptions& options = {});

private:
    void AddUnprocessedData(RunOutcome& done);

    Analysis& analysis_;
    ResultTree& tree_;
    ByteStream input_;
};

} // namespace bytrelle
