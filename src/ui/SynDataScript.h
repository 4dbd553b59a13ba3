#pragma once
// The DataScript highlighter's scanner: splits one line at a time into tokens (comments,
// reserved words, identifiers, blanks, single unknown characters) and carries the
// "inside a block comment" state from line to line. One instance serves every script editor.
#include <QColor>
#include <QString>

#include <array>

namespace bytrelle {

enum class TSynTokenKind { Comment, Identifier, Key, Null, Space, String, Unknown };

// How a kind of token is shown.
struct TSynHighlighterAttributes {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    QColor Foreground; // invalid: the editor's default colour
};

enum class TSynRange { Normal = 0, InComment = 1 };

class TSynDataScript {
public:
    enum TDefaultAttribute { daComment, daIdentifier, daKeyword, daString, daWhiteSpace };

    TSynDataScript();

    // Use: SetLine, then while (!GetEol()) { Next(); read the token }.
    void SetLine(const QString& line, int lineNumber);
    void Next();
    bool GetEol() const { return position_ >= line_.size(); }
    TSynTokenKind GetTokenKind() const { return kind_; }
    // nullptr for a Null token.
    const TSynHighlighterAttributes* GetTokenAttribute() const;
    const TSynHighlighterAttributes& GetDefaultAttribute(TDefaultAttribute which) const;
    int GetTokenPos() const { return tokenStart_; }
    int GetTokenLength() const { return position_ - tokenStart_; }
    QString GetToken() const { return line_.mid(tokenStart_, position_ - tokenStart_); }

    TSynRange GetRange() const { return range_; }
    void SetRange(TSynRange range) { range_ = range; }
    void ResetRange() { range_ = TSynRange::Normal; }

    static QString GetKeyWords();
    static bool IsIdentChar(QChar c);
    static QString GetLanguageName() { return QStringLiteral("Data Script"); }
    static QString GetFriendlyLanguageName() { return QStringLiteral("Data Script"); }
    static QString GetDefaultFilter() { return QStringLiteral("All files (*.*)|*.*"); }
    // True for the 17 reserved words, compared exactly.
    static bool IsKeyword(const QString& word);

private:
    void ScanComment();
    void ScanLineBreak();

    TSynHighlighterAttributes comment_, identifier_, reserved_, space_, string_;
    QString line_;
    int position_ = 0;
    int tokenStart_ = 0;
    TSynTokenKind kind_ = TSynTokenKind::Null;
    TSynRange range_ = TSynRange::Normal;
};

} // namespace bytrelle
