#include "ui/dataeditor/ScriptRun.h"

#include "ui/common/DiagnosticPresenter.h"
#include "ui/dataeditor/TaskProgress.h"
#include "ui/common/UserInterface.h"

namespace bytrelle {

RunOptions ScriptRunOptions(UserInterface& ui, TaskProgress& progress) {
    RunOptions options;
    options.progress = progress.Hook();
    options.notices = [&ui](const std::string& line) { ui.WriteLine(line); };
    return options;
}

void ShowEvaluationError(UserInterface& ui, const Diagnostic& diagnostic) {
    if (diagnostic.kind == DiagnosticKind::Evaluation) DiagnosticPresenter(ui).Show(diagnostic);
}

} // namespace bytrelle
