#pragma once
// The parser base over a token stream, and the result records that rules return.
#include "script/BaseRecognizer.h"
#include "script/RewriteStreams.h"
#include "script/TokenStream.h"

#include <map>
#include <memory>
#include <string>

namespace bytrelle {

struct RuleReturnScope {
    TreePtr Tree;
};

struct ParserRuleReturnScope : RuleReturnScope {
    TokenPtr Start;
    TokenPtr Stop;
};

struct TreeRuleReturnScope : RuleReturnScope {
    TreePtr Start;
};

// The tree when a rule produced a result, else nothing.
inline TreePtr TreeOrNothing(const RuleReturnScope* result, const TreePtr& tree) {
    return result ? tree : nullptr;
}

class Parser : public BaseRecognizer {
public:
    explicit Parser(std::shared_ptr<TokenStream> input);

    void Reset() override;
    void SetTokenStream(std::shared_ptr<TokenStream> input);
    TokenStream& Input() { return *input_; }

    // Rewrite streams by name; a name never set reads as nothing.
    void SetRewriteStream(const std::string& name,
                          std::shared_ptr<RewriteRuleElementStream> stream);
    std::shared_ptr<RewriteRuleElementStream> RewriteStream(const std::string& name) const;

protected:
    std::shared_ptr<TokenStream> input_;

private:
    std::map<std::string, std::shared_ptr<RewriteRuleElementStream>> rewriteStreams_;
};

} // namespace bytrelle
