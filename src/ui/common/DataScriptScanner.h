#pragma once
// The DataScript highlighter's scanner: splits one line at a time into tokens (comments,
// reserved words, identifiers, blanks, single unknown characters) and carries the
// "inside a block comment" state from line to line. One instance serves every script editor.
// The names of the built-in functions and of the built-in types that are no reserved words
// are shown as reserved words are.
#include <QColor>
#include <QString>

#include <array>

namespace bytrelle {

enum class ScannerTokenKind { Comment, Identifier, Key, Null, Space, String, Unknown };

// How a kind of token is shown.
struct TokenAttributes {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    QColor Foreground; // invalid: the editor's default colour
};

enum class ScannerRange { Normal = 0, InComment = 1 };

class DataScriptScanner {
public:
    enum class DefaultAttribute { Comment, Identifier, Keyword, String, WhiteSpace };

    DataScriptScanner();

    // Use: SetLine, then while (!GetEol()) { Next(); read the token }.
    void SetLine(const QString& line, int lineNumber);
    void Next();
    bool GetEol() const { return position_ >= line_.size(); }
    ScannerTokenKind GetTokenKind() const { return kind_; }
    // nullptr for a Null token.
    const TokenAttributes* GetTokenAttribute() const;
    const TokenAttributes& GetDefaultAttribute(DefaultAttribute which) const;
    int GetTokenPos() const { return tokenStart_; }
    int GetTokenLength() const { return position_ - tokenStart_; }
    QString GetToken() const { return line_.mid(tokenStart_, position_ - tokenStart_); }

    ScannerRange GetRange() const { return range_; }
    void SetRange(ScannerRange range) { range_ = range; }
    void ResetRange() { range_ = ScannerRange::Normal; }

    static QString GetKeyWords();
    static bool IsIdentChar(QChar c);
    static QString GetLanguageName() { return QStringLiteral("Data Script"); }
    static QString GetFriendlyLanguageName() { return QStringLiteral("Data Script"); }
    static QString GetDefaultFilter() { return QStringLiteral("All files (*.*)|*.*"); }
    // True for the 17 reserved words, compared exactly.
    static bool IsKeyword(const QString& word);
    // True for pos, size, seek, skip, align, int64, uint64, float, double, string and text.
    static bool IsBuiltinName(const QString& word);

private:
    void ScanComment();
    void ScanLineComment();
    void ScanLineBreak();

    TokenAttributes comment_, identifier_, reserved_, space_, string_;
    QString line_;
    int position_ = 0;
    int tokenStart_ = 0;
    ScannerTokenKind kind_ = ScannerTokenKind::Null;
    ScannerRange range_ = ScannerRange::Normal;
};

} // namespace bytrelle
