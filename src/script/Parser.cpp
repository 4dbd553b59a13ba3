/*
 * Ties the recognizer state to a token stream and keeps rewrite streams by name.
 */
#include "script/Parser.h"

namespace bytrelle {

Parser::Parser(std::shared_ptr<TokenStream> input) {
    SetTokenStream(std::move(input));
}

void Parser::Reset() {
    BaseRecognizer::Reset();
    if (input_) input_->Seek(0);
}

void Parser::SetTokenStream(std::shared_ptr<TokenStream> input) {
    input_ = nullptr;
    // With input_ null, Reset clears the state without seeking, so neither the old stream nor the
    // new one is moved.
    Reset();
    input_ = std::move(input);
}

void Parser::SetRewriteStream(const std::string& name,
                                    std::shared_ptr<RewriteRuleElementStream> stream) {
    rewriteStreams_[name] = std::move(stream);
}

std::shared_ptr<RewriteRuleElementStream> Parser::RewriteStream(
    const std::string& name) const {
    const auto it = rewriteStreams_.find(name);
    return it == rewriteStreams_.end() ? nullptr : it->second;
}

} // namespace bytrelle
