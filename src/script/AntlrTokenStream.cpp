/*
 * Buffers a whole token source on first use and then moves over it by index. The public operations
 * call FillIfNeeded before they touch the buffer; it loads the tokens and sets the position to the
 * first one on the channel. Consume and TokenAhead step over tokens of other channels, while Get
 * and ToString work on raw indexes and include them.
 */
#include "script/AntlrTokenStream.h"

#include "script/AntlrConstants.h"

#include <algorithm>

namespace bytrelle {

TAntlrCommonTokenStream::TAntlrCommonTokenStream(std::shared_ptr<ITokenSource> source)
    : source_(std::move(source)) {}

void TAntlrCommonTokenStream::FillIfNeeded() {
    if (position_ != -1) return;
    // The end token stops the loop and is not stored; TokenAhead supplies one through MakeEofToken
    // when asked past the end.
    for (ITokenPtr t = source_->NextToken(); t && t->TokenType() != kEOF; t = source_->NextToken()) {
        if (discard_.count(t->TokenType())) continue;
        // Numbered after the discard check, so the index equals the place in tokens_, which the
        // ToString overload taking tokens relies on.
        t->SetTokenIndex(static_cast<int>(tokens_.size()));
        tokens_.push_back(std::move(t));
    }
    position_ = SkipOffChannelForward(0);
}

int TAntlrCommonTokenStream::SkipOffChannelForward(int i) const {
    const int n = static_cast<int>(tokens_.size());
    while (i < n && tokens_[i]->Channel() != channel_) ++i;
    return std::min(i, n);
}

int TAntlrCommonTokenStream::SkipOffChannelBackward(int i) const {
    while (i >= 0 && tokens_[i]->Channel() != channel_) --i;
    return i;
}

void TAntlrCommonTokenStream::Consume() {
    FillIfNeeded();
    if (position_ < static_cast<int>(tokens_.size()))
        position_ = SkipOffChannelForward(position_ + 1);
}

ITokenPtr TAntlrCommonTokenStream::TokenAhead(int k) {
    FillIfNeeded();
    if (k == 0) return nullptr;
    if (k < 0) return LookBack(-k);
    const int n = static_cast<int>(tokens_.size());
    // A quick way out, as off-channel tokens can only push the target further. With three tokens,
    // the middle one off-channel, position 0 and k 2, the check lets 1 pass and the loop steps on
    // to 2.
    if (position_ + k - 1 >= n) return MakeEofToken();
    int i = position_;
    for (int step = 1; step < k; ++step) i = SkipOffChannelForward(i + 1);
    if (i >= n) return MakeEofToken();
    return tokens_[i];
}

ITokenPtr TAntlrCommonTokenStream::LookBack(int k) {
    if (position_ - k < 0) return nullptr;
    int i = position_;
    for (int step = 1; step <= k; ++step) {
        i = SkipOffChannelBackward(i - 1);
        if (i < 0) return nullptr;
    }
    return tokens_[i];
}

int TAntlrCommonTokenStream::LookAhead(int i) {
    const ITokenPtr t = TokenAhead(i);
    // A k of 0, or a look back before the first token, finds no token and reads as type 0.
    return t ? t->TokenType() : 0;
}

int TAntlrCommonTokenStream::Mark() {
    FillIfNeeded();
    lastMarker_ = position_;
    return lastMarker_;
}

int TAntlrCommonTokenStream::Index() {
    FillIfNeeded();
    return position_;
}

void TAntlrCommonTokenStream::Seek(int index) {
    FillIfNeeded();
    position_ = index;
}

int TAntlrCommonTokenStream::Size() {
    FillIfNeeded();
    return static_cast<int>(tokens_.size());
}

ITokenPtr TAntlrCommonTokenStream::Get(int i) {
    FillIfNeeded();
    if (i < 0 || i >= static_cast<int>(tokens_.size())) return nullptr;
    return tokens_[i];
}

std::string TAntlrCommonTokenStream::ToString() {
    FillIfNeeded();
    return ToString(0, static_cast<int>(tokens_.size()) - 1);
}

std::string TAntlrCommonTokenStream::ToString(int start, int stop) {
    FillIfNeeded();
    // An empty buffer arrives here as stop -1 and yields an empty string.
    if (start < 0 || stop < 0) return {};
    stop = std::min(stop, static_cast<int>(tokens_.size()) - 1);
    std::string s;
    for (int i = start; i <= stop; ++i) s += tokens_[i]->Text();
    return s;
}

std::string TAntlrCommonTokenStream::ToString(const ITokenPtr& startToken,
                                              const ITokenPtr& stopToken) {
    if (!startToken || !stopToken) return {};
    return ToString(startToken->TokenIndex(), stopToken->TokenIndex());
}

} // namespace bytrelle
