/*
 * Builds tokens and makes their text on demand. A token holds a shared text object plus a range;
 * SetText wraps that object in one with the new text and keeps the old one inside, so that
 * clearing the text brings the source characters back.
 */
#include "script/Token.h"

#include "script/RecognizerConstants.h"

namespace bytrelle {

Token::Token(int type) : type_(static_cast<std::int16_t>(type)) {}

Token::Token(std::shared_ptr<const TokenText> source, int type, int channel, int start,
             int stop)
    : text_(std::move(source)), start_(start), stop_(stop),
      type_(static_cast<std::int16_t>(type)), channel_(static_cast<std::int16_t>(channel)) {}

Token::Token(int type, std::string text) : type_(static_cast<std::int16_t>(type)) {
    // With an empty text no text object is made, and Text() gives an empty string.
    SetText(text);
}

Token Token::CopyOf(const Token& other) {
    // The text is fixed here as the copy's own; start and stop stay 0, and clearing the copy's
    // text leaves it empty.
    Token copy(other.TokenType(), other.Text());
    copy.line_ = other.line_;
    copy.column_ = other.column_;
    copy.channel_ = other.channel_;
    copy.index_ = other.index_;
    return copy;
}

std::string Token::Text() const { return text_ ? text_->Text(start_, stop_) : std::string(); }

void Token::SetText(const std::string& s) {
    const auto* own = dynamic_cast<const OwnTokenText*>(text_.get());
    // Unwraps a text set earlier, so repeated calls do not build a chain. The share is taken
    // before text_ is overwritten, since own points into the object text_ holds.
    std::shared_ptr<const TokenText> characters = own ? own->Replaced() : text_;
    if (s.empty())
        text_ = std::move(characters);
    else
        text_ = std::make_shared<const OwnTokenText>(s, std::move(characters));
}

std::string Token::ToString() const { return ToStringWithText(Text()); }

std::string Token::ToStringWithText(const std::string& shownText) const {
    std::string s = "[@" + std::to_string(index_) + "," + std::to_string(start_) + ":" +
                    std::to_string(stop_) + "='" + (shownText.empty() ? "<no text>" : shownText) +
                    "',<" + std::to_string(type_) + ">";
    // The default channel 0 is left out of the form.
    if (channel_ > 0) s += ",channel=" + std::to_string(channel_);
    s += ",line:" + std::to_string(line_) + "]";
    return s;
}

TokenPtr MakeEofToken() { return std::make_shared<Token>(kEOF); }

} // namespace bytrelle
