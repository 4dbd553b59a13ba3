#pragma once
// The parser base over a token stream, and the result records that rules return.
#include "script/AntlrBaseRecognizer.h"
#include "script/AntlrRewriteStreams.h"
#include "script/AntlrTokenStream.h"

#include <map>
#include <memory>
#include <string>

namespace bytrelle {

struct TRuleReturnScope {
    ITreePtr Tree;
};

struct TParserRuleReturnScope : TRuleReturnScope {
    ITokenPtr Start;
    ITokenPtr Stop;
};

struct TTreeRuleReturnScope : TRuleReturnScope {
    ITreePtr Start;
};

// The tree when a rule produced a result, else nothing.
inline ITreePtr TreeOrNothing(const TRuleReturnScope* result, const ITreePtr& tree) {
    return result ? tree : nullptr;
}

class TAntlrParser : public TAntlrBaseRecognizer {
public:
    explicit TAntlrParser(std::shared_ptr<ITokenStream> input);

    void Reset() override;
    void SetTokenStream(std::shared_ptr<ITokenStream> input);
    ITokenStream& Input() { return *input_; }

    // Rewrite streams by name; a name never set reads as nothing.
    void SetRewriteStream(const std::string& name,
                          std::shared_ptr<TRewriteRuleElementStream> stream);
    std::shared_ptr<TRewriteRuleElementStream> RewriteStream(const std::string& name) const;

protected:
    std::shared_ptr<ITokenStream> input_;

private:
    std::map<std::string, std::shared_ptr<TRewriteRuleElementStream>> rewriteStreams_;
};

} // namespace bytrelle
