// Config.Xml text -> Configuration. A load ends with the values read or with
// std::runtime_error; and what a load accepted must come back unchanged when it is saved and
// loaded again (texts that XML can not carry as they are - control characters, surrogates
// and the non-characters U+FFFE/U+FFFF - are only loaded).
#include "ui/common/Configuration.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

bool XmlKeepsText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bytrelle::Configuration loaded;
    try {
        loaded.LoadXml(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Reloading into a copy: options the saved file leaves out keep their loaded values.
    bytrelle::Configuration reloaded = loaded;
    reloaded.LoadXml(loaded.ToXml());
    if (reloaded.ScriptEditorOptions.FontSize != loaded.ScriptEditorOptions.FontSize) __builtin_trap();
    const QString& font = loaded.ScriptEditorOptions.FontName;
    if (XmlKeepsText(font) && reloaded.ScriptEditorOptions.FontName != font) __builtin_trap();
    const QString& format = loaded.HexEditorOptions.OffsetFormat;
    if (XmlKeepsText(format) && reloaded.HexEditorOptions.OffsetFormat != format) __builtin_trap();
    return 0;
}
