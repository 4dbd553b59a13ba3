// bytrelle: the workbench.
#include "ui/dialogs/UserInterface.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/config/Configuration.h"
#include "ui/config/OffsetFormatSettings.h"
#include "ui/dialogs/QtUserInterface.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SharedResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Any error that escapes a command is shown in the error box; the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            bytrelle::ActiveUserInterface().ShowError(e.what());
        } catch (...) {
            bytrelle::ActiveUserInterface().ShowError("Unknown error");
        }
        return false;
    }
};

// The configuration as the data editors read and write the offset format.
class ConfiguredOffsetFormat : public bytrelle::OffsetFormatSettings {
public:
    std::string OffsetFormat() const override {
        return bytrelle::Configuration::Instance().HexEditorOptions.OffsetFormat.toStdString();
    }
    void SetOffsetFormat(const std::string& format) override {
        bytrelle::Configuration::Instance().HexEditorOptions.OffsetFormat = QString::fromStdString(format);
    }
    void Save() override { bytrelle::Configuration::Instance().Save(); }
};

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(icons);
    GuardedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Bytrelle"));
    bytrelle::QtUserInterface ui;
    bytrelle::ScopedUserInterface scope(ui);
    try {
        bytrelle::Configuration::Instance().Load();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
    ConfiguredOffsetFormat offsetFormat;
    bytrelle::InstallOffsetFormatSettings(&offsetFormat);
    bytrelle::SharedResources::Instance();
    int status = 0;
    {
        bytrelle::MainWindow window;
        window.showMaximized();
        const QStringList args = QCoreApplication::arguments();
        if (args.size() > 1 && QFileInfo(args[1]).isFile()) {
            window.OpenScript(args[1]);
            // A second file is opened as the script's data and decoded.
            if (args.size() > 2 && QFileInfo(args[2]).isFile()) {
                bytrelle::AnalyzerWindow* child = window.ActiveChild();
                child->LoadData(args[2]);
                child->pages()->setCurrentWidget(child->dataPage());
                child->ApplyScript();
            }
        }
        status = app.exec();
    }
    try {
        bytrelle::Configuration::Instance().Save();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
    bytrelle::InstallOffsetFormatSettings(nullptr);
    return status;
}
