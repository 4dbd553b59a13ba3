#pragma once
// The user's settings: the script editor's font, the hex editors' offset format and the window
// layout, kept in Config.Xml in the user's configuration folder. The main window owns the one
// the workbench uses and hands it to the windows that read it.
#include "ui/common/OffsetFormatSettings.h"

#include <QByteArray>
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

// The data inspector at the caret reads the bytes in this order.
struct DataInspectorSettings {
    bool BigEndian = false;
};

// Where the user left the windows, in the form Qt saves them (empty: the defaults): the main
// window's geometry and the data editors' splitters.
struct WindowLayoutSettings {
    QByteArray MainWindow;
    QByteArray MainWindowDocks;
    QByteArray DataColumns;
    QByteArray DataTree;
};

class Configuration {
public:
    static constexpr const char* kHexOffsets = "-!10:0x|";
    static constexpr const char* kDecimalOffsets = "a:|";

    ScriptEditorSettings ScriptEditorOptions;
    HexEditorSettings HexEditorOptions;
    DataInspectorSettings DataInspectorOptions;
    WindowLayoutSettings WindowLayout;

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
};

// The offset format of a configuration as the data editors read and write it; Save writes the
// whole configuration to its file.
class ConfiguredOffsetFormat : public OffsetFormatSettings {
public:
    explicit ConfiguredOffsetFormat(Configuration& configuration) : configuration_(configuration) {}
    std::string OffsetFormat() const override {
        return configuration_.HexEditorOptions.OffsetFormat.toStdString();
    }
    void SetOffsetFormat(const std::string& format) override {
        configuration_.HexEditorOptions.OffsetFormat = QString::fromStdString(format);
    }
    void Save() override { configuration_.Save(); }

private:
    Configuration& configuration_;
};

// Integer text as the settings accept it: optional blanks and sign, decimal digits or a
// hexadecimal number after "$" or "0x"; nothing else.
bool TryParseSettingInteger(const QString& text, int& value);

} // namespace bytrelle
