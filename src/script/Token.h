#pragma once
// Tokens: a type, a text, where it starts, and on which channel it travels.
#include <memory>
#include <string>

namespace bytrelle {

class CharStream;

class Token {
public:
    virtual ~Token() = default;
    virtual const std::string& Text() = 0;
    virtual void SetText(const std::string& s) = 0;
    virtual int TokenType() const = 0;
    virtual void SetTokenType(int t) = 0;
    virtual int Line() const = 0;
    virtual void SetLine(int n) = 0;
    virtual int Column() const = 0;
    virtual void SetColumn(int n) = 0;
    virtual int Channel() const = 0;
    virtual void SetChannel(int n) = 0;
    virtual int TokenIndex() const = 0;
    virtual void SetTokenIndex(int n) = 0;
    virtual std::string ToString() = 0;
};
using TokenPtr = std::shared_ptr<Token>;

class CommonToken : public Token {
public:
    explicit CommonToken(int type);
    CommonToken(std::shared_ptr<CharStream> input, int type, int channel, int start,
                      int stop);
    CommonToken(int type, std::string text);
    // Copies text, type, line, index, column and channel; not the input or its character range.
    explicit CommonToken(Token& other);
    CommonToken(const CommonToken&) = delete;
    CommonToken& operator=(const CommonToken&) = delete;

    // The explicit text when set; else the characters it was cut from, kept from then on.
    const std::string& Text() override;
    void SetText(const std::string& s) override { text_ = s; }
    int TokenType() const override { return type_; }
    void SetTokenType(int t) override { type_ = t; }
    int Line() const override { return line_; }
    void SetLine(int n) override { line_ = n; }
    int Column() const override { return column_; }
    void SetColumn(int n) override { column_ = n; }
    int Channel() const override { return channel_; }
    void SetChannel(int n) override { channel_ = n; }
    int TokenIndex() const override { return index_; }
    void SetTokenIndex(int n) override { index_ = n; }
    int StartIndex() const { return start_; }
    int StopIndex() const { return stop_; }
    std::string ToString() override;
    // The ToString form with the text part given by the caller (the CLI escapes it).
    std::string ToStringWithText(const std::string& shownText) const;

private:
    int type_ = 0;
    int line_ = 0;
    int column_ = -1;
    int channel_ = 0;
    std::shared_ptr<CharStream> input_;
    std::string text_;
    int index_ = -1;
    int start_ = 0;
    int stop_ = 0;
};

// A fresh end-of-input token: type kEOF, line 0, column -1, no text.
TokenPtr MakeEofToken();

} // namespace bytrelle
