// Configuration file round trips and load rules, the options dialog and the about box.
#include "RecordingUserInterface.h"
#include "ui/common/Configuration.h"
#include "ui/dialogs/FontSizeCombo.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/main/AboutDialog.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <stdexcept>

using namespace bytrelle;

namespace {

// The content is flushed when the local QFile is destroyed on return, so the caller can read the
// path straight away.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath("Config.Xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

class TestConfiguration : public QObject {
    Q_OBJECT
private slots:
    // The default font size is left out of the text while the default font name and offset format
    // are written. The comparison is byte for byte, so CRLF line ends and the two-space indent are
    // part of the format.
    void initialValuesSaveWithoutDefaultSize() {
        const QByteArray expected =
            "<data PropFormat=\"node\">\r\n  <TConfiguration>\r\n    <ScriptEditorOptions>\r\n"
            "      <FontName>Courier New</FontName>\r\n    </ScriptEditorOptions>\r\n"
            "    <HexEditorOptions>\r\n      <OffsetFormat>-!10:0x|</OffsetFormat>\r\n"
            "    </HexEditorOptions>\r\n  </TConfiguration>\r\n</data>\r\n";
        QCOMPARE(Configuration().ToXml(), expected);
        // With both texts empty nothing is left to write, and the sections and the TConfiguration
        // element disappear as well, leaving only the root.
        Configuration empty;
        empty.ScriptEditorOptions.FontName.clear();
        empty.HexEditorOptions.OffsetFormat.clear();
        QCOMPARE(empty.ToXml(), QByteArray("<data PropFormat=\"node\">\r\n</data>\r\n"));
    }

    void roundTripThroughTheConfigFolder() {
        QTemporaryDir dir;
        // Has to come before any use of FilePath, or the test would read and replace the settings
        // of the user running it. The variable stays set for the rest of the process.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QVERIFY(Configuration::FilePath().startsWith(dir.path()));
        Configuration saved;
        // The & and the angle brackets must be escaped on writing and restored on reading.
        saved.ScriptEditorOptions.FontName = "Liberation Mono & <Co>";
        saved.ScriptEditorOptions.FontSize = 12;
        saved.HexEditorOptions.OffsetFormat = Configuration::kDecimalOffsets;
        saved.Save();
        Configuration loaded;
        loaded.Load();
        QCOMPARE(loaded.ScriptEditorOptions.FontName, saved.ScriptEditorOptions.FontName);
        QCOMPARE(loaded.ScriptEditorOptions.FontSize, 12);
        // The literal pins the value behind kDecimalOffsets, because it ends up in users' files.
        QCOMPARE(loaded.HexEditorOptions.OffsetFormat, QString("a:|"));
    }

    // The settings replace their file whole, keeping its mode; a failure says where and why.
    void savingKeepsTheFilesModeAndFailsWithItsReason() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.Xml");
        {
            // The inner scope closes this file, so the old content is on disk before SaveTo
            // replaces it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // A new file commonly gets a wider mode such as 0644, so finding 0600 after the save shows
        // that the mode was carried over.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        Configuration().SaveTo(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Configuration().ToXml());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also holds and keeps the permission and
        // special bits.
        QCOMPARE(st.st_mode & 07777, 0600u);

        // A folder at the target path makes the save fail whatever rights the test runs with,
        // unlike a read-only file, which root could still write.
        const QString folder = dir.filePath("folder.xml");
        QVERIFY(QDir().mkdir(folder));
        try {
            Configuration().SaveTo(folder);
            QFAIL("saved over a folder");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString(e.what()), QString("Cannot write \"%1\": Is a directory").arg(folder));
        }
        // The two entries are Config.Xml and folder.xml. Hidden files are counted too, so a
        // temporary file left over from the good or the failed save would show up as a third.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }

    void loadRules_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("offsetFormat");
        QTest::addColumn<QString>("error");
        // The initial offset format, expected wherever the XML has no HexEditorOptions section or
        // loading stops before reaching one.
        const QString keep = "-!10:0x|";
        // A section that is present but lacks its font name clears the name, while a missing size
        // falls back to the default, as the next row shows with 10.
        QTest::newRow("missing-font-name-loads-empty")
            << QByteArray("<data PropFormat=\"node\"><TConfiguration><ScriptEditorOptions><FontSize>14</FontSize>"
                          "</ScriptEditorOptions></TConfiguration></data>")
            << "" << 14 << keep << "";
        // Element names and the PropFormat value are matched without regard to case.
        QTest::newRow("propformat-without-case")
            << QByteArray("<data PropFormat=\"NODE\"><tconfiguration><SCRIPTEDITOROPTIONS><fontname>X</fontname>"
                          "</SCRIPTEDITOROPTIONS></tconfiguration></data>")
            << "X" << 10 << keep << "";
        // The section is there but its OffsetFormat is not, so the format becomes empty. Leaving
        // out the whole section, as in the rows above, keeps the initial one.
        QTest::newRow("size-12-without-offset-format")
            << QByteArray("<data PropFormat=\"node\"><TConfiguration><ScriptEditorOptions><FontName>A</FontName>"
                          "<FontSize>12</FontSize></ScriptEditorOptions><HexEditorOptions></HexEditorOptions>"
                          "</TConfiguration></data>")
            << "A" << 12 << "" << "";
        // With the attr format the values are read from attributes. A $ marks hex digits, so $10
        // is 16.
        QTest::newRow("attributes")
            << QByteArray("<data PropFormat=\"attr\"><TConfiguration><ScriptEditorOptions FontName=\"B\" FontSize=\"$10\"/>"
                          "</TConfiguration></data>")
            << "B" << 16 << keep << "";
        // Refused before any option is changed, so all three values are still the initial ones.
        QTest::newRow("auto-is-refused")
            << QByteArray("<data PropFormat=\"Auto\"><TConfiguration/></data>")
            << "Courier New" << 10 << keep << "Auto PropFormat not allowed here.";
        // Options are applied as they are read: the font name C is already in place when 1x raises
        // the error, and the size keeps its 10. The root has no PropFormat here and its child
        // elements are still read.
        QTest::newRow("bad-integer-keeps-what-came-before")
            << QByteArray("<data><TConfiguration><ScriptEditorOptions><FontName>C</FontName><FontSize>1x</FontSize>"
                          "</ScriptEditorOptions></TConfiguration></data>")
            << "C" << 10 << keep << "Invalid integer value (1x).";
        // The text is cut off inside the closing tag, yet the 9 before it counts. Broken XML ends
        // the load quietly, unlike a bad value, which raises an error.
        QTest::newRow("broken-file-keeps-what-was-read")
            << QByteArray("<data><TConfiguration><ScriptEditorOptions><FontName>D</FontName><FontSize>9</Font")
            << "D" << 9 << keep << "";
        // Nothing can be read at all, and this too passes without an error, leaving the initial
        // values.
        QTest::newRow("broken-before-root") << QByteArray("<<<") << "Courier New" << 10 << keep << "";
    }
    void loadRules() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, fontName);
        QFETCH(int, fontSize);
        QFETCH(QString, offsetFormat);
        QFETCH(QString, error);
        QTemporaryDir dir;
        Configuration configuration;
        QString raised;
        // The exception is caught here rather than ending the test, because the options must be
        // checked after a failed load as well: they hold whatever was applied before it stopped.
        try {
            configuration.LoadFrom(WriteFile(dir, xml));
        } catch (const std::exception& e) {
            raised = e.what();
        }
        QCOMPARE(raised, error);
        QCOMPARE(configuration.ScriptEditorOptions.FontName, fontName);
        QCOMPARE(configuration.ScriptEditorOptions.FontSize, fontSize);
        QCOMPARE(configuration.HexEditorOptions.OffsetFormat, offsetFormat);
    }

    // Only whole numbers pass. $C is hex for 12, and leading blanks and a plus sign are accepted,
    // so the rules are wider than plain digits.
    void fontSizeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("14") << "14" << true;
        QTest::newRow("10.5") << "10.5" << false;
        QTest::newRow("1x") << "1x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hex") << "$C" << true;
        QTest::newRow("blanks-and-sign") << "  +9" << true;
    }
    void fontSizeTexts() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Configuration configuration;
        RecordingUserInterface ui;
        OptionsDialog options(configuration, ui);
        options.FontSizeBox()->setCurrentText(text);
        QCOMPARE(options.checkFontSize(), valid);
        // A refused text gives exactly one error message and an accepted one none, so the check
        // must not report twice.
        const std::vector<UserMessage> refused{{UserMessageKind::Error, "ERROR:Invalid Font Size!"}};
        QCOMPARE(ui.Messages, valid ? std::vector<UserMessage>{} : refused);
    }

    void optionsDialogPresetsAndSaves() {
        QTemporaryDir dir;
        // Accepting the dialog saves to the configuration folder, so that is moved to a temporary
        // place first.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        Configuration configuration;
        // Set before the dialog is built, since the dialog takes its initial state from the
        // configuration. This format has no hex marker and presets the choice to decimal.
        configuration.HexEditorOptions.OffsetFormat = "A:|";
        RecordingUserInterface ui;
        OptionsDialog options(configuration, ui);
        QVERIFY(!options.HexOffsets());
        options.SetHexOffsets(true);
        options.FontSizeBox()->setCurrentText("14");
        // Accepting copies the choices into the configuration object and also writes the file,
        // both of which are checked below. The hex choice turns into the full format text.
        options.accept();
        QCOMPARE(configuration.HexEditorOptions.OffsetFormat, QString("-!10:0x|"));
        QCOMPARE(configuration.ScriptEditorOptions.FontSize, 14);
        QVERIFY(QFile::exists(Configuration::FilePath()));
    }

    void scalableFontsOfferTheStandardSizes() {
        FontSizeCombo combo;
        // Before a font is set the combo reads 0.
        QCOMPARE(combo.currentText(), QString("0"));
        const QStringList families = QFontDatabase::families();
        const auto scalable = std::find_if(families.begin(), families.end(),
                                           [](const QString& f) { return QFontDatabase::isSmoothlyScalable(f); });
        // The fonts depend on the machine, so a system without a scalable one skips the test
        // instead of failing it.
        if (scalable == families.end()) QSKIP("no scalable font on this system");
        combo.SetFontName(*scalable);
        QStringList sizes;
        for (int i = 0; i < combo.count(); ++i) sizes << combo.itemText(i);
        QCOMPARE(sizes.join(','), QString("8,9,10,11,12,14,16,18,20,22,24,26,28,36,48,72"));
        // The 0 from before is not among the offered sizes, and the first entry is selected.
        QCOMPARE(combo.FontSize(), 8);
    }

    void aboutBoxShowsTheVersion() {
        AboutDialog about;
        // The version follows the colon directly, with no blank between them.
        QCOMPARE(about.VersionText(), QString("Version:") + BYTRELLE_VERSION);
        QCOMPARE(about.windowTitle(), QString("About..."));
        // A fixed box: nothing to minimize or maximize.
        QVERIFY(about.windowFlags().testFlag(Qt::CustomizeWindowHint));
        // Both button hints are checked as absent because the customize hint alone would still
        // allow them to be set.
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
};

// A QApplication is needed here for the dialogs and also for the font database.
QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
