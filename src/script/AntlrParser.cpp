/*
 * Ties the recogniser state to a token stream and keeps rewrite streams by name.
 */
#include "script/AntlrParser.h"

namespace bytrelle {

TAntlrParser::TAntlrParser(std::shared_ptr<ITokenStream> input) {
    SetTokenStream(std::move(input));
}

void TAntlrParser::Reset() {
    TAntlrBaseRecognizer::Reset();
    if (input_) input_->Seek(0);
}

void TAntlrParser::SetTokenStream(std::shared_ptr<ITokenStream> input) {
    // Dropped before Reset so that the old stream is not sought back to its start; the new stream
    // keeps whatever position it has.
    input_ = nullptr;
    Reset();
    input_ = std::move(input);
}

void TAntlrParser::SetRewriteStream(const std::string& name,
                                    std::shared_ptr<TRewriteRuleElementStream> stream) {
    rewriteStreams_[name] = std::move(stream);
}

std::shared_ptr<TRewriteRuleElementStream> TAntlrParser::RewriteStream(
    const std::string& name) const {
    const auto it = rewriteStreams_.find(name);
    return it == rewriteStreams_.end() ? nullptr : it->second;
}

} // namespace bytrelle
