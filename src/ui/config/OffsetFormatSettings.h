#pragma once
// Where the data editor frame reads and writes the hex offset format of the program-wide
// configuration. The configuration proper implements it; until one is installed a stand-in
// in memory answers with the default format.
#include <string>

namespace bytrelle {

class OffsetFormatSettings {
public:
    virtual ~OffsetFormatSettings() = default;
    virtual std::string OffsetFormat() const = 0;
    virtual void SetOffsetFormat(const std::string& format) = 0;
    // Writes the configuration to its file.
    virtual void Save() = 0;
};

// Keeps the format in memory; Save does nothing.
class InMemoryOffsetFormatSettings : public OffsetFormatSettings {
public:
    std::string OffsetFormat() const override { return format_; }
    void SetOffsetFormat(const std::string& format) override { format_ = format; }
    void Save() override {}

private:
    std::string format_ = "-!10:0x|";
};

// The configuration in use: the installed one, else a program-wide stand-in.
OffsetFormatSettings& OffsetFormatSettingsInUse();
// Installs a configuration (not owned; nullptr restores the stand-in) and returns the previous.
OffsetFormatSettings* InstallOffsetFormatSettings(OffsetFormatSettings* config);

} // namespace bytrelle
