#pragma once
// What the data editor's runs of a script (apply, sample generation) share: notices go to the
// user interface's lines and the progress to the dialog; an evaluation error is shown as a
// message, and what was made before it stays.
#include "passes/AnalysisPipeline.h"
#include "script/Diagnostic.h"

namespace bytrelle {

class TaskProgress;
class UserInterface;

// Notices about the script go to the user interface's lines.
RunOptions NoticeOptions(UserInterface& ui);
// The same, with the progress shown in the dialog.
RunOptions ScriptRunOptions(UserInterface& ui, TaskProgress& progress);
// Shows the diagnostic when it is an evaluation error; others are the caller's to show.
void ShowEvaluationError(UserInterface& ui, const Diagnostic& diagnostic);

} // namespace bytrelle
