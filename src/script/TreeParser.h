#pragma once
// The tree parser base: matches a flattened syntax tree as a parser matches tokens.
#include "script/BaseRecognizer.h"
#include "script/TreeNodeStream.h"

#include <memory>

namespace bytrelle {

class TreeParser : public BaseRecognizer {
public:
    explicit TreeParser(std::shared_ptr<IndexedTreeNodeStream> input);

    void Reset() override;
    std::string GetErrorMessage(const RecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;
    // Skips the next node together with its whole subtree.
    void MatchAny(IndexedTreeNodeStream& input);
    void SetTreeNodeStream(std::shared_ptr<IndexedTreeNodeStream> input) {
        input_ = std::move(input);
    }
    IndexedTreeNodeStream& Input() { return *input_; }

protected:
    std::shared_ptr<IndexedTreeNodeStream> input_;
};

} // namespace bytrelle
