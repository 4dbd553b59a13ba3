#pragma once
// Tokens: a type, where it stands in the script, and on which channel it travels. A token is
// a small record; its text is made on demand from the script's characters, unless the parser
// gave it a text of its own.
#include "script/TokenText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bytrelle {

class Token {
public:
    explicit Token(int type = 0);
    // A token cut from the characters start to stop inclusive of a source.
    Token(std::shared_ptr<const TokenText> source, int type, int channel, int start, int stop);
    Token(int type, std::string text);
    Token(Token&&) noexcept = default;
    Token& operator=(Token&&) noexcept = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    // A copy with the text, type, line, index, column and channel of the other; not its
    // source or its character range.
    static Token CopyOf(const Token& other);

    // The text set on the token, else the characters it was cut from, else empty.
    std::string Text() const;
    // An empty text clears a text set before.
    void SetText(const std::string& s);
    int TokenType() const { return type_; }
    void SetTokenType(int t) { type_ = static_cast<std::int16_t>(t); }
    int Line() const { return line_; }
    void SetLine(int n) { line_ = n; }
    int Column() const { return column_; }
    void SetColumn(int n) { column_ = n; }
    int Channel() const { return channel_; }
    void SetChannel(int n) { channel_ = static_cast<std::int16_t>(n); }
    int TokenIndex() const { return index_; }
    void SetTokenIndex(int n) { index_ = n; }
    int StartIndex() const { return start_; }
    int StopIndex() const { return stop_; }
    std::string ToString() const;
    // The ToString form with the text part given by the caller (the CLI escapes it).
    std::string ToStringWithText(const std::string& shownText) const;

private:
    std::shared_ptr<const TokenText> text_;
    int start_ = 0;
    int stop_ = 0;
    int line_ = 0;
    int column_ = -1;
    int index_ = -1;
    // Token types and channels are small numbers (below 100); 16 bits keep the record small.
    std::int16_t type_ = 0;
    std::int16_t channel_ = 0;
};

// Every token of a script is kept while it is parsed: the record stays this small.
static_assert(sizeof(Token) <= 40, "a token record is at most 40 bytes");

using TokenPtr = std::shared_ptr<Token>;

// A fresh end-of-input token: type kEOF, line 0, column -1, no text.
TokenPtr MakeEofToken();

} // namespace bytrelle
