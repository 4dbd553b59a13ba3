#pragma once
// The tree parser base: matches a flattened syntax tree as a parser matches tokens.
#include "script/AntlrBaseRecognizer.h"
#include "script/AntlrTreeNodeStream.h"

#include <memory>

namespace bytrelle {

class TAntlrTreeParser : public TAntlrBaseRecognizer {
public:
    explicit TAntlrTreeParser(std::shared_ptr<ICommonTreeNodeStream> input);

    void Reset() override;
    std::string GetErrorMessage(const ERecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;
    // Skips the next node together with its whole subtree.
    void MatchAny(ICommonTreeNodeStream& input);
    void SetTreeNodeStream(std::shared_ptr<ICommonTreeNodeStream> input) {
        input_ = std::move(input);
    }
    ICommonTreeNodeStream& Input() { return *input_; }

protected:
    std::shared_ptr<ICommonTreeNodeStream> input_;
};

} // namespace bytrelle
