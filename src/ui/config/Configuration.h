#pragma once
// The user's settings: the script editor's font and the hex editors' offset format, kept in
// Config.Xml in the user's configuration folder. One instance serves the whole program.
#include <QString>

namespace bytrelle {

struct ScriptEditorSettings {
    QString FontName = QStringLiteral("Courier New");
    int FontSize = 10;
    static constexpr int kDefaultFontSize = 10;
};

struct HexEditorSettings {
    QString OffsetFormat = QStringLiteral("-!10:0x|");
};

class Configuration {
public:
    static constexpr const char* kHexOffsets = "-!10:0x|";
    static constexpr const char* kDecimalOffsets = "a:|";

    ScriptEditorSettings ScriptEditorOptions;
    HexEditorSettings HexEditorOptions;

    // The file: Config.Xml in the application's configuration folder.
    static QString FilePath();
    // Reads the file when it exists. A value that cannot be read stops the load with
    // std::runtime_error; what was read before stays.
    void Load() { LoadFrom(FilePath()); }
    void LoadFrom(const QString& path);
    void LoadXml(const QByteArray& xml);
    // Writes the file (through a temporary file renamed over it); std::runtime_error on failure.
    void Save() const { SaveTo(FilePath()); }
    void SaveTo(const QString& path) const;
    QByteArray ToXml() const;

    // The program-wide configuration.
    static Configuration& Instance();
};

// Integer text as the settings accept it: optional blanks and sign, decimal digits or a
// hexadecimal number after "$" or "0x"; nothing else.
bool TryParseSettingInteger(const QString& text, int& value);

} // namespace bytrelle
