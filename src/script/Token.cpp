#include "script/Token.h"

#include "script/RecognizerConstants.h"
#include "script/IntStream.h"

namespace bytrelle {

CommonToken::CommonToken(int type) : type_(type) {}

CommonToken::CommonToken(std::shared_ptr<CharStream> input, int type, int channel,
                                     int start, int stop)
    : type_(type), channel_(channel), input_(std::move(input)), start_(start), stop_(stop) {}

CommonToken::CommonToken(int type, std::string text)
    : type_(type), text_(std::move(text)) {}

CommonToken::CommonToken(Token& other)
    : type_(other.TokenType()), line_(other.Line()), column_(other.Column()),
      channel_(other.Channel()), text_(other.Text()), index_(other.TokenIndex()) {}

const std::string& CommonToken::Text() {
    if (text_.empty() && input_) text_ = input_->Substring(start_, stop_);
    return text_;
}

std::string CommonToken::ToString() { return ToStringWithText(Text()); }

std::string CommonToken::ToStringWithText(const std::string& shownText) const {
    std::string s = "[@" + std::to_string(index_) + "," + std::to_string(start_) + ":" +
                    std::to_string(stop_) + "='" + (shownText.empty() ? "<no text>" : shownText) +
                    "',<" + std::to_string(type_) + ">";
    if (channel_ > 0) s += ",channel=" + std::to_string(channel_);
    s += ",line:" + std::to_string(line_) + "]";
    return s;
}

TokenPtr MakeEofToken() { return std::make_shared<CommonToken>(kEOF); }

} // namespace bytrelle
