/*
 * Lets a recognizer run over a flattened tree, with its state in the base class and its position
 * in the input stream.
 */
#include "script/TreeParser.h"

#include "script/RecognizerConstants.h"

namespace bytrelle {

TreeParser::TreeParser(std::shared_ptr<IndexedTreeNodeStream> input)
    : input_(std::move(input)) {
    BaseRecognizer::Reset();
}

void TreeParser::Reset() {
    BaseRecognizer::Reset();
    if (input_) input_->Seek(0);
}

std::string TreeParser::GetErrorMessage(const RecognitionException& e,
                                              const std::vector<std::string>& tokenNames) {
    const auto& adaptor = input_->TreeAdaptor();
    e.Token = adaptor->GetToken(e.Node);
    // A node without a token gets one made from its type and text before the base class words the
    // message.
    if (!e.Token)
        e.Token = std::make_shared<Token>(adaptor->GetType(e.Node),
                                                          adaptor->GetText(e.Node));
    return BaseRecognizer::GetErrorMessage(e, tokenNames);
}

void TreeParser::MatchAny(IndexedTreeNodeStream& input) {
    ErrorRecovery = false;
    Failed = false;
    if (input.TreeAdaptor()->GetChildCount(input.NodeAhead(1)) == 0) {
        input.Consume();
        return;
    }
    int level = 0;
    int t = input.LookAhead(1);
    // For A DOWN B UP the level goes 0, 1, 1, 0, and the loop stops on the UP that closes A.
    while (t != kEOF && !(t == kUP && level == 0)) {
        input.Consume();
        t = input.LookAhead(1);
        if (t == kDOWN) ++level;
        if (t == kUP) --level;
    }
    input.Consume();
}

} // namespace bytrelle
