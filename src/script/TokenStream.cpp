/*
 * Gives the parser a view of a token buffer that steps only on tokens of its channel. Public calls
 * first settle the start position, then find an index through the two skip functions, which load
 * tokens as they go forward and stop at what is kept when going back. The buffer may be shared
 * with another stream; position and marker belong to this one, but tokens let go of are gone for
 * both.
 */
#include "script/TokenStream.h"

#include "script/RecognizerConstants.h"

#include <algorithm>

namespace bytrelle {

CommonTokenStream::CommonTokenStream(std::shared_ptr<bytrelle::TokenSource> source)
    : tokens_(std::make_shared<TokenBuffer>(std::move(source))) {}

CommonTokenStream::CommonTokenStream(std::shared_ptr<TokenBuffer> tokens)
    : tokens_(std::move(tokens)) {}

void CommonTokenStream::StartIfNeeded() {
    // Put off until the first use, so over a fresh buffer a type discarded before then is dropped
    // from the first token on.
    if (position_ == -1) position_ = SkipOffChannelForward(0);
}

// When the source ends first, the result is the index just past the last token, unless i was
// already beyond that.
int CommonTokenStream::SkipOffChannelForward(int i) {
    while (tokens_->Load(i) && (*tokens_)[i].Channel() != channel_) ++i;
    return i;
}

// -1 when no token of the channel is kept before i.
int CommonTokenStream::SkipOffChannelBackward(int i) const {
    while (i >= tokens_->FirstKept() && (*tokens_)[i].Channel() != channel_) --i;
    return i >= tokens_->FirstKept() ? i : -1;
}

void CommonTokenStream::Consume() {
    StartIfNeeded();
    // At the end of the source the position stays where it is.
    if (tokens_->Load(position_)) position_ = SkipOffChannelForward(position_ + 1);
}

// With tokens a, hidden, b at 0 to 2 and the position at 0, k = 1 gives 0 and k = 2 gives 2; from
// position 2, k = -1 gives 0.
int CommonTokenStream::IndexAhead(int k) {
    if (k < 0) {
        if (position_ + k < 0) return -1;
        int i = position_;
        for (int step = 1; step <= -k && i >= 0; ++step) i = SkipOffChannelBackward(i - 1);
        return i;
    }
    // The wanted token can stand no earlier than this, with no hidden ones between; if even this
    // index is missing, the source ends before it.
    if (!tokens_->Load(position_ + k - 1)) return tokens_->Size();
    int i = position_;
    for (int step = 1; step < k; ++step) i = SkipOffChannelForward(i + 1);
    // Skipping on from the end moves i past the size, so it is brought back.
    return std::min(i, tokens_->Size());
}

TokenPtr CommonTokenStream::TokenAhead(int k) {
    StartIfNeeded();
    if (k == 0) return nullptr;
    const int i = IndexAhead(k);
    if (i < 0) return nullptr;
    // A new token on each call, as the buffer holds none for the end; compare it by type, not by
    // pointer.
    if (!tokens_->Load(i)) return MakeEofToken();
    return tokens_->Share(i);
}

int CommonTokenStream::LookAhead(int k) {
    StartIfNeeded();
    if (k == 0) return 0;
    const int i = IndexAhead(k);
    // Before the start the type is 0, which keeps that case apart from kEOF past the end.
    if (i < 0) return 0;
    if (!tokens_->Load(i)) return kEOF;
    return (*tokens_)[i].TokenType();
}

int CommonTokenStream::Mark() {
    StartIfNeeded();
    lastMarker_ = position_;
    return lastMarker_;
}

int CommonTokenStream::Index() {
    StartIfNeeded();
    return position_;
}

void CommonTokenStream::Seek(int index) {
    StartIfNeeded();
    // Taken as given, without skipping hidden tokens, so pass an index that came from Mark or
    // Index.
    position_ = index;
}

int CommonTokenStream::Size() {
    StartIfNeeded();
    tokens_->LoadAll();
    return tokens_->Size();
}

TokenPtr CommonTokenStream::Get(int i) {
    StartIfNeeded();
    // The first test also turns away negative indexes, as FirstKept is at least 0.
    if (i < tokens_->FirstKept() || !tokens_->Load(i)) return nullptr;
    return tokens_->Share(i);
}

void CommonTokenStream::ReleaseBehind() {
    StartIfNeeded();
    // The previous token on the channel stays readable, as do the hidden ones after it. A result
    // of 0 or -1 leaves nothing to let go of.
    const int previous = IndexAhead(-1);
    if (previous > 0) tokens_->ReleaseBefore(previous);
}

std::string CommonTokenStream::ToString() {
    return ToString(0, Size() - 1);
}

std::string CommonTokenStream::ToString(int start, int stop) {
    StartIfNeeded();
    if (start < 0 || stop < 0) return {};
    tokens_->Load(stop);
    // Tokens already let go of are left out, so the text may begin later than asked.
    start = std::max(start, tokens_->FirstKept());
    stop = std::min(stop, tokens_->Size() - 1);
    std::string s;
    // Joins tokens of every channel, hidden ones included.
    for (int i = start; i <= stop; ++i) s += (*tokens_)[i].Text();
    return s;
}

std::string CommonTokenStream::ToString(const TokenPtr& startToken,
                                              const TokenPtr& stopToken) {
    if (!startToken || !stopToken) return {};
    return ToString(startToken->TokenIndex(), stopToken->TokenIndex());
}

} // namespace bytrelle
