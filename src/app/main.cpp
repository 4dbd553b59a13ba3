// bytrelle: the workbench.
#include "model/UserInterface.h"
#include "ui/Configuration.h"
#include "ui/DmMain.h"
#include "ui/FormAnz.h"
#include "ui/FormMain.h"
#include "ui/OffsetFormatConfig.h"
#include "ui/TQtUserInterface.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Any error that escapes a command is shown in the error box; the program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            bytrelle::UserInterface().ShowError(e.what());
        } catch (...) {
            bytrelle::UserInterface().ShowError("Unknown error");
        }
        return false;
    }
};

// The configuration as the data editors read and write the offset format.
class TConfiguredOffsetFormat : public bytrelle::IOffsetFormatConfig {
public:
    std::string OffsetFormat() const override {
        return bytrelle::TConfiguration::Instance().HexEditorOptions.OffsetFormat.toStdString();
    }
    void SetOffsetFormat(const std::string& format) override {
        bytrelle::TConfiguration::Instance().HexEditorOptions.OffsetFormat = QString::fromStdString(format);
    }
    void Save() override { bytrelle::TConfiguration::Instance().Save(); }
};

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(icons);
    TApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Bytrelle"));
    bytrelle::TQtUserInterface ui;
    bytrelle::TScopedUserInterface scope(ui);
    try {
        bytrelle::TConfiguration::Instance().Load();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
    TConfiguredOffsetFormat offsetFormat;
    bytrelle::SetOffsetFormatConfig(&offsetFormat);
    bytrelle::TdmMain::Instance();
    int status = 0;
    {
        bytrelle::TFormMain window;
        window.showMaximized();
        const QStringList args = QCoreApplication::arguments();
        if (args.size() > 1 && QFileInfo(args[1]).isFile()) {
            window.OpenScript(args[1]);
            // A second file is opened as the script's data and decoded.
            if (args.size() > 2 && QFileInfo(args[2]).isFile()) {
                bytrelle::TFormAnz* child = window.ActiveChild();
                child->LoadData(args[2]);
                child->pgcView->setCurrentWidget(child->tsData);
                child->ApplyScript();
            }
        }
        status = app.exec();
    }
    try {
        bytrelle::TConfiguration::Instance().Save();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
    bytrelle::SetOffsetFormatConfig(nullptr);
    return status;
}
