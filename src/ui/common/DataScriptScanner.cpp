/*
 * Splits a line of script into tokens for highlighting. Each call of Next takes one token from the
 * current position, chooses its kind by the first character and by whether a block comment is
 * open, and leaves the start and end for the accessors. Words are looked up in a small hash table
 * of reserved words and then among the built-in names. The comment state outlives the line, so
 * lines must be scanned in order, or the range restored before a line is scanned on its own.
 */
#include "ui/common/DataScriptScanner.h"

#include "passes/BuiltinFunctions.h"
#include "symbols/BuiltinTypes.h"

#include <cstdint>

namespace bytrelle {
namespace {

// A new word needs a bucket no other word uses. On a collision the later word overwrites the
// earlier one in the table, which then is no longer recognised. GetKeyWords repeats this list as
// text.
constexpr const char* kReservedWords[] = {"break", "char",    "default", "do",     "else",
                                          "enum",  "for",     "if",      "int",    "options",
                                          "short", "struct",  "switch",  "uchar",  "uint",
                                          "ushort", "while"};

// The reserved words by hash bucket: h := h * 769 + code * 428 over the characters, mod 19.
// Every word has a bucket of its own.
std::uint32_t Bucket(const QString& word) {
    // The arithmetic is unsigned and wraps at 32 bits for longer words, which is part of the hash.
    // "do" gives 100 * 428 = 42800, then 42800 * 769 + 111 * 428 = 32960708, which is bucket 2.
    std::uint32_t h = 0;
    for (const QChar c : word) h = h * 769u + static_cast<std::uint32_t>(c.unicode()) * 428u;
    return h % 19u;
}

const std::array<QString, 19>& Buckets() {
    // Filled once, on the first call.
    static const std::array<QString, 19> buckets = [] {
        std::array<QString, 19> table;
        for (const char* word : kReservedWords) table[Bucket(QString::fromLatin1(word))] = QString::fromLatin1(word);
        return table;
    }();
    return buckets;
}

// ASCII only: an accented letter starts no word and becomes an Unknown token.
bool IsLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

} // namespace

DataScriptScanner::DataScriptScanner()
    : comment_{QStringLiteral("Comment"), false, true, QColor(0, 0, 128)},
      identifier_{QStringLiteral("Identifier"), false, false, QColor()},
      reserved_{QStringLiteral("Reserved Word"), true, false, QColor()},
      space_{QStringLiteral("Space"), false, false, QColor()},
      string_{QStringLiteral("String"), false, false, QColor(255, 0, 0)} {}

// One comparison is enough, since a reserved word can only stand in its own bucket; other words
// that hash there differ in text.
bool DataScriptScanner::IsKeyword(const QString& word) { return Buckets()[Bucket(word)] == word; }

// The names that are not reserved words but name built-in types or functions.
bool DataScriptScanner::IsBuiltinName(const QString& word) {
    // The view below points into this array, so it has to stay alive until both lookups are done.
    const QByteArray name = word.toLatin1();
    const std::string_view text(name.constData(), static_cast<std::size_t>(name.size()));
    return FindBuiltinType(text) != nullptr || FindBuiltinFunction(text).has_value();
}

QString DataScriptScanner::GetKeyWords() {
    return QStringLiteral(
        "break,char,default,do,else,enum,for,if,int,options,short,struct,switch,uchar,uint,ushort,while");
}

bool DataScriptScanner::IsIdentChar(QChar c) {
    return IsLetter(c) || (c.unicode() >= '0' && c.unicode() <= '9');
}

// The range is deliberately not reset, as a block comment may continue from the line before. The
// caller uses ResetRange or SetRange when the line does not follow the last one scanned.
void DataScriptScanner::SetLine(const QString& line, int) {
    line_ = line;
    position_ = 0;
    tokenStart_ = 0;
}

const TokenAttributes* DataScriptScanner::GetTokenAttribute() const {
    switch (kind_) {
    case ScannerTokenKind::Comment: return &comment_;
    case ScannerTokenKind::Key: return &reserved_;
    case ScannerTokenKind::Space: return &space_;
    case ScannerTokenKind::String: return &string_;
    case ScannerTokenKind::Identifier:
    case ScannerTokenKind::Unknown: return &identifier_;
    default: return nullptr;
    }
}

const TokenAttributes& DataScriptScanner::GetDefaultAttribute(DefaultAttribute which) const {
    switch (which) {
    case DefaultAttribute::Comment: return comment_;
    case DefaultAttribute::Keyword: return reserved_;
    case DefaultAttribute::String: return string_;
    case DefaultAttribute::WhiteSpace: return space_;
    default: return identifier_;
    }
}

void DataScriptScanner::ScanLineBreak() {
    kind_ = ScannerTokenKind::Space;
    // "\r\n" is taken as one token of two characters.
    if (line_[position_] == u'\r' && position_ + 1 < line_.size() && line_[position_ + 1] == u'\n')
        ++position_;
    ++position_;
}

// A comment runs to "*/" (included), or to the line's end with the range left in-comment.
void DataScriptScanner::ScanComment() {
    // Only called with the range in-comment. It also passes over line breaks inside the text; Next
    // makes a token of one only where a token would start.
    kind_ = ScannerTokenKind::Comment;
    while (position_ < line_.size()) {
        if (line_[position_] == u'*' && position_ + 1 < line_.size() && line_[position_ + 1] == u'/') {
            position_ += 2;
            range_ = ScannerRange::Normal;
            return;
        }
        ++position_;
    }
}

// A line comment runs to the line break, which stays a token of its own.
void DataScriptScanner::ScanLineComment() {
    kind_ = ScannerTokenKind::Comment;
    while (position_ < line_.size() && line_[position_] != u'\n' && line_[position_] != u'\r')
        ++position_;
}

void DataScriptScanner::Next() {
    tokenStart_ = position_;
    if (position_ >= line_.size()) {
        kind_ = ScannerTokenKind::Null;
        return;
    }
    const char16_t c = line_[position_].unicode();
    // A zero character gives a Null token too, but one of length 1, so a loop on GetEol still
    // moves forward.
    if (c == 0) {
        kind_ = ScannerTokenKind::Null;
        ++position_;
    } else if (c == u'\n' || c == u'\r') {
        // Tested before the comment state, so an empty line within a block comment is a Space
        // token and the comment stays open.
        ScanLineBreak();
    } else if (range_ == ScannerRange::InComment) {
        ScanComment();
    } else if (c <= 32) {
        kind_ = ScannerTokenKind::Space;
        // The run ends before a zero character or a line break, since those are tokens of their
        // own.
        while (position_ < line_.size() && line_[position_].unicode() <= 32 &&
               line_[position_].unicode() != 0 && line_[position_] != u'\n' && line_[position_] != u'\r')
            ++position_;
    } else if (c == u'/' && position_ + 1 < line_.size() && line_[position_ + 1] == u'/') {
        ScanLineComment();
    } else if (c == u'/') {
        ++position_;
        kind_ = ScannerTokenKind::Identifier;
        if (position_ < line_.size() && line_[position_] == u'*') {
            ++position_;
            kind_ = ScannerTokenKind::Comment;
            range_ = ScannerRange::InComment;
        }
    } else if (IsLetter(line_[position_])) {
        while (position_ < line_.size() && IsIdentChar(line_[position_])) ++position_;
        const QString word = line_.mid(tokenStart_, position_ - tokenStart_);
        // Built-in names get the same kind as reserved words, although IsKeyword is false for
        // them.
        kind_ = IsKeyword(word) || IsBuiltinName(word) ? ScannerTokenKind::Key
                                                       : ScannerTokenKind::Identifier;
    } else {
        // One character at a time, digits included: "12ab" gives "1", "2" and the identifier "ab".
        kind_ = ScannerTokenKind::Unknown;
        ++position_;
    }
}

} // namespace bytrelle
