#pragma once
// Where a data editor reads and writes the hex offset format of the user's settings. The
// configuration implements it (ConfiguredOffsetFormat); a stand-in in memory serves tests.
#include <string>

namespace bytrelle {

class OffsetFormatSettings {
public:
    virtual ~OffsetFormatSettings() = default;
    virtual std::string OffsetFormat() const = 0;
    virtual void SetOffsetFormat(const std::string& format) = 0;
    // Writes the settings to their file.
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

} // namespace bytrelle
