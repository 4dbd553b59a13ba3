#pragma once
// Where a token's text comes from: a range of the script's characters, or a text of its own
// that the parser or a rewrite gave it. Tokens share one source instead of holding strings.
#include <memory>
#include <string>

namespace bytrelle {

class TokenText {
public:
    virtual ~TokenText() = default;
    // The text of the characters from start to stop inclusive, as UTF-8.
    virtual std::string Text(int start, int stop) const = 0;
};

// A text set on one token. It remembers the source it replaced, so that clearing it brings
// the token's own characters back.
class OwnTokenText : public TokenText {
public:
    OwnTokenText(std::string text, std::shared_ptr<const TokenText> replaced)
        : text_(std::move(text)), replaced_(std::move(replaced)) {}
    std::string Text(int, int) const override { return text_; }
    const std::shared_ptr<const TokenText>& Replaced() const { return replaced_; }

private:
    std::string text_;
    std::shared_ptr<const TokenText> replaced_;
};

} // namespace bytrelle
