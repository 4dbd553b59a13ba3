// bytrelle: the workbench.
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/common/Configuration.h"
#include "ui/dialogs/QtUserInterface.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Any error that escapes a command is shown in the error box; the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bytrelle::UserInterface& Ui() { return ui_; }

    // Qt does not support exceptions passing through its event loop, so they are caught here,
    // around the delivery of the event.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            ui_.ShowError(e.what());
        } catch (...) {
            ui_.ShowError("Unknown error");
        }
        // Reached only after an exception: the event counts as not handled.
        return false;
    }

private:
    bytrelle::QtUserInterface ui_;
};

} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    // Qt derives its default settings locations from these two names, so they are set before the
    // settings load.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Bytrelle"));
    bytrelle::UserInterface& ui = app.Ui();
    // Declared after app and so destroyed before it: the window was given a reference to app's
    // ui_, and no widget may outlive the application object.
    bytrelle::MainWindow window(ui);
    bytrelle::Configuration& settings = window.Shared().Settings();
    try {
        // Runs outside the event loop, where notify catches nothing; after a failure startup goes
        // on.
        settings.Load();
    } catch (const std::exception& e) {
        ui.ShowError(e.what());
    }
    window.ShowWhereLeft();
    const QStringList args = QCoreApplication::arguments();
    // args[0] is the program; a path that is no existing file is skipped without a message.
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
    const int status = app.exec();
    try {
        settings.Save();
    } catch (const std::exception& e) {
        // A failed save is shown but leaves the exit status as exec returned it.
        ui.ShowError(e.what());
    }
    return status;
}
