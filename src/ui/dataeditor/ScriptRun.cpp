/*
 * Builds the run options in two layers, ScriptRunOptions adding the progress hook to those of
 * NoticeOptions, and shows evaluation errors.
 */
#include "ui/dataeditor/ScriptRun.h"

#include "ui/common/DiagnosticPresenter.h"
#include "ui/dataeditor/TaskProgress.h"
#include "ui/common/UserInterface.h"

namespace bytrelle {

RunOptions NoticeOptions(UserInterface& ui) {
    RunOptions options;
    // Holds ui by reference, so the options must not be used after ui is gone.
    options.notices = [&ui](const std::string& line) { ui.WriteLine(line); };
    return options;
}

RunOptions ScriptRunOptions(UserInterface& ui, TaskProgress& progress) {
    RunOptions options = NoticeOptions(ui);
    options.progress = progress.Hook();
    return options;
}

void ShowEvaluationError(UserInterface& ui, const Diagnostic& diagnostic) {
    if (diagnostic.kind == DiagnosticKind::Evaluation) DiagnosticPresenter(ui).Show(diagnostic);
}

} // namespace bytrelle
