/*
 * Reads the user's settings from XML and writes them back. Loading first builds a small element
 * tree that tolerates a truncated file, then finds out whether properties are stored as attributes
 * or as child elements, and copies each known section into the matching settings. Saving composes
 * the text line by line, always with child elements, and leaves out empty values and some
 * defaults. What is left out has to agree with what loading assumes for a missing value, so the
 * two directions must be changed together.
 */
#include "ui/common/Configuration.h"

#include "ui/common/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace bytrelle {
namespace {

// The elements read from the file, kept even when the file breaks off further on.
struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    // The children are held by pointer, so an element keeps its address when this vector grows;
    // ReadElements relies on that for its stack.
    std::vector<std::unique_ptr<XmlElement>> children;

    // Looks at direct children only and returns the first match in document order, or nullptr.
    const XmlElement* Child(const QString& wanted) const {
        for (const auto& child : children)
            if (child->name.compare(wanted, Qt::CaseInsensitive) == 0) return child.get();
        return nullptr;
    }
};

// Stops at the first syntax error and returns the elements built so far, including those not yet
// closed. The result is null when not even a root element was read.
std::unique_ptr<XmlElement> ReadElements(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    std::unique_ptr<XmlElement> root;
    // The path from the root to the element being read; the last entry receives text and children.
    // The tree owns the elements, these pointers only refer to them.
    std::vector<XmlElement*> open;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto element = std::make_unique<XmlElement>();
            element->name = reader.name().toString();
            element->attributes = reader.attributes();
            XmlElement* raw = element.get();
            if (open.empty()) {
                if (root) break; // a second root: stop here
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
        } else if (reader.isCharacters() && !open.empty()) {
            // Text can arrive in several pieces, for instance around a child element or a CDATA
            // section, so it is appended.
            open.back()->text += reader.text();
        } else if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
        }
    }
    return root;
}

enum class PropertyFormat { Node, Attr };

// Anything other than "attr" or "auto", including a missing attribute, means child elements.
PropertyFormat PropFormatOf(const XmlElement& root) {
    QString value;
    // The attributes are walked by hand because QXmlStreamAttributes::value compares names with
    // case.
    for (const auto& attribute : root.attributes)
        if (attribute.name().compare(QLatin1String("PropFormat"), Qt::CaseInsensitive) == 0)
            value = attribute.value().toString();
    if (value.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        throw std::runtime_error("Auto PropFormat not allowed here.");
    if (value.compare(QLatin1String("attr"), Qt::CaseInsensitive) == 0) return PropertyFormat::Attr;
    return PropertyFormat::Node;
}

// A simple property of an option element, or nothing when it is missing.
std::optional<QString> Property(const XmlElement& owner, const QString& name, PropertyFormat form) {
    // Missing and empty differ in both forms: an empty attribute or element gives an empty string,
    // not nullopt.
    if (form == PropertyFormat::Attr) {
        for (const auto& attribute : owner.attributes)
            if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
                return attribute.value().toString();
        return std::nullopt;
    }
    if (const XmlElement* element = owner.Child(name)) return element->text;
    return std::nullopt;
}

int IntegerProperty(const XmlElement& owner, const QString& name, PropertyFormat form, int fallback) {
    const std::optional<QString> text = Property(owner, name, form);
    // Only a missing property takes the fallback. One that is present but empty goes to the
    // parser, which rejects it, and the load stops with the exception.
    if (!text) return fallback;
    int value = 0;
    if (!TryParseSettingInteger(*text, value))
        throw std::runtime_error(QStringLiteral("Invalid integer value (%1).").arg(*text).toStdString());
    return value;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

// Takes leading blanks, a sign and a base prefix off in that order, then demands digits to the
// end. So " -$1F" gives -31, while "$-1F", "12 " and a bare "0x" fail. The value is written only
// on success.
bool TryParseSettingInteger(const QString& text, int& value) {
    QString s = text;
    while (!s.isEmpty() && s.front().unicode() <= ' ') s.remove(0, 1);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    if (s.isEmpty()) return false;
    // Checked before toLongLong, which would itself accept blanks, a further sign or a second "0x"
    // as in "$0x10". isDigit also knows the digits of other scripts, hence the limit to ASCII.
    for (const QChar c : s)
        if (!(base == 16 ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit() && c.unicode() < 128))
            return false;
    bool ok = false;
    // Converted in 64 bits so that the 32-bit range can be tested afterwards. The magnitude is
    // never negative here, so changing its sign cannot overflow, and -2147483648 is still
    // accepted.
    const qlonglong magnitude = s.toLongLong(&ok, base);
    const qlonglong signedValue = negative ? -magnitude : magnitude;
    if (!ok || signedValue < INT32_MIN || signedValue > INT32_MAX) {
        // hexadecimal texts of 32 bits wrap, as in the tools the file format comes from
        if (ok && base == 16 && !negative && magnitude <= 0xFFFFFFFFll) {
            // "$FFFFFFFF" becomes -1 and "$80000000" becomes -2147483648. The same numbers in
            // decimal, or "-$FFFFFFFF", are refused.
            value = static_cast<int>(static_cast<quint32>(magnitude));
            return true;
        }
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

QString Configuration::FilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Config.Xml");
}

void Configuration::LoadFrom(const QString& path) {
    QFile file(path);
    // A file that is missing or cannot be opened is no error: the settings keep the values they
    // have.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
    LoadXml(file.readAll());
}

// A missing section leaves its settings as they are, but a section that is present sets all of its
// fields, so a missing FontName becomes empty and a missing FontSize becomes 10. Sections are
// applied in turn: a bad FontSize throws after the font name was set and before the later sections
// are read.
void Configuration::LoadXml(const QByteArray& xml) {
    const std::unique_ptr<XmlElement> root = ReadElements(xml);
    if (!root) return;
    // This may throw, and does so before any setting has changed.
    const PropertyFormat form = PropFormatOf(*root);
    const XmlElement* configuration = root->Child(QStringLiteral("TConfiguration"));
    if (!configuration) return;
    if (const XmlElement* script = configuration->Child(QStringLiteral("ScriptEditorOptions"))) {
        ScriptEditorOptions.FontName = Property(*script, QStringLiteral("FontName"), form).value_or(QString());
        ScriptEditorOptions.FontSize = IntegerProperty(*script, QStringLiteral("FontSize"), form,
                                                       ScriptEditorSettings::kDefaultFontSize);
    }
    if (const XmlElement* hex = configuration->Child(QStringLiteral("HexEditorOptions")))
        HexEditorOptions.OffsetFormat = Property(*hex, QStringLiteral("OffsetFormat"), form).value_or(QString());
    if (const XmlElement* inspector = configuration->Child(QStringLiteral("DataInspectorOptions")))
        DataInspectorOptions.BigEndian =
            Property(*inspector, QStringLiteral("BigEndian"), form).value_or(QString()).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (const XmlElement* layout = configuration->Child(QStringLiteral("WindowLayout"))) {
        const auto state = [&](const char* name) {
            // fromBase64 in its default mode skips characters outside its alphabet, so damaged
            // text gives different bytes rather than an exception. A missing property gives an
            // empty array.
            return QByteArray::fromBase64(Property(*layout, QLatin1String(name), form).value_or(QString()).toLatin1());
        };
        // The values are matched by position, so their order must follow the fields of
        // WindowLayoutSettings.
        WindowLayout = {state("MainWindow"), state("MainWindowDocks"), state("DataColumns"), state("DataTree")};
    }
}

// Each section is collected in a list of its own first, so that one without content gets no
// enclosing tags.
QByteArray Configuration::ToXml() const {
    const QString crlf = QStringLiteral("\r\n");
    QStringList script;
    if (!ScriptEditorOptions.FontName.isEmpty())
        script << QStringLiteral("      <FontName>%1</FontName>").arg(Escaped(ScriptEditorOptions.FontName));
    // The default size can be omitted because LoadXml falls back to the same constant.
    if (ScriptEditorOptions.FontSize != ScriptEditorSettings::kDefaultFontSize)
        script << QStringLiteral("      <FontSize>%1</FontSize>").arg(ScriptEditorOptions.FontSize);
    QStringList hex;
    if (!HexEditorOptions.OffsetFormat.isEmpty())
        hex << QStringLiteral("      <OffsetFormat>%1</OffsetFormat>").arg(Escaped(HexEditorOptions.OffsetFormat));
    QStringList layout;
    const auto addState = [&layout](const char* name, const QByteArray& state) {
        if (!state.isEmpty())
            layout << QStringLiteral("      <%1>%2</%1>").arg(QLatin1String(name), QString::fromLatin1(state.toBase64()));
    };
    addState("MainWindow", WindowLayout.MainWindow);
    addState("MainWindowDocks", WindowLayout.MainWindowDocks);
    addState("DataColumns", WindowLayout.DataColumns);
    addState("DataTree", WindowLayout.DataTree);
    QStringList options;
    if (!script.isEmpty())
        options << QStringLiteral("    <ScriptEditorOptions>") << script << QStringLiteral("    </ScriptEditorOptions>");
    if (!hex.isEmpty())
        options << QStringLiteral("    <HexEditorOptions>") << hex << QStringLiteral("    </HexEditorOptions>");
    // Only True is ever written; without the section a load leaves the flag as it is, which is
    // false in a new Configuration.
    if (DataInspectorOptions.BigEndian)
        options << QStringLiteral("    <DataInspectorOptions>") << QStringLiteral("      <BigEndian>True</BigEndian>")
                << QStringLiteral("    </DataInspectorOptions>");
    if (!layout.isEmpty())
        options << QStringLiteral("    <WindowLayout>") << layout << QStringLiteral("    </WindowLayout>");
    // The format named here must match the child elements written above, since PropFormatOf
    // decides from it how they are read back.
    QStringList lines{QStringLiteral("<data PropFormat=\"node\">")};
    if (!options.isEmpty())
        lines << QStringLiteral("  <TConfiguration>") << options << QStringLiteral("  </TConfiguration>");
    lines << QStringLiteral("</data>");
    // Without an XML declaration a reader assumes UTF-8, which is the encoding used here.
    return (lines.join(crlf) + crlf).toUtf8();
}

void Configuration::SaveTo(const QString& path) const {
    // The folder may not exist before the first save; mkpath also succeeds when it is already
    // there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteWholeFile(path, ToXml());
}

} // namespace bytrelle
