/*
 * Ties the shared recognizer state to a stream of tree nodes: it rewinds the stream on reset,
 * supplies a token for tree errors, and can skip a whole subtree.
 */
#include "script/AntlrTreeParser.h"

#include "script/AntlrConstants.h"

namespace bytrelle {

TAntlrTreeParser::TAntlrTreeParser(std::shared_ptr<ICommonTreeNodeStream> input)
    : input_(std::move(input)) {
    // This resets the recognizer alone and leaves input_ untouched, so construction does not make
    // the stream flatten its tree.
    TAntlrBaseRecognizer::Reset();
}

void TAntlrTreeParser::Reset() {
    TAntlrBaseRecognizer::Reset();
    if (input_) input_->Seek(0);
}

std::string TAntlrTreeParser::GetErrorMessage(const ERecognitionException& e,
                                              const std::vector<std::string>& tokenNames) {
    const auto& adaptor = input_->TreeAdaptor();
    e.Token = adaptor->GetToken(e.Node);
    if (!e.Token)
        e.Token = std::make_shared<TAntlrCommonToken>(adaptor->GetType(e.Node),
                                                          adaptor->GetText(e.Node));
    return TAntlrBaseRecognizer::GetErrorMessage(e, tokenNames);
}

void TAntlrTreeParser::MatchAny(ICommonTreeNodeStream& input) {
    ErrorRecovery = false;
    Failed = false;
    if (input.TreeAdaptor()->GetChildCount(input.NodeAhead(1)) == 0) {
        input.Consume();
        return;
    }
    int level = 0;
    int t = input.LookAhead(1);
    // DOWN raises level and UP lowers it, so the UP that brings it back to 0 closes the skipped
    // node. For A DOWN B UP the level goes 0, 1, 1, 0, and the Consume after the loop takes that
    // UP.
    while (t != kEOF && !(t == kUP && level == 0)) {
        input.Consume();
        t = input.LookAhead(1);
        if (t == kDOWN) ++level;
        if (t == kUP) --level;
    }
    input.Consume();
}

} // namespace bytrelle
