#pragma once
// What checking or running a script reports: nothing, or why the script was rejected or why
// its evaluation stopped. Positions are in the script text the caller handed in.
#include "script/TrimmedScript.h"

#include <string>

namespace bytrelle {

enum class DiagnosticKind {
    None,       // accepted, and run to its end where it was run
    Syntax,     // the parser's first error, with its position
    Validation, // an error recorded by the declaration passes; a position only for a call
    Conversion, // a literal that does not convert; no position
    Memory,     // memory ran out while the script was read or checked; no position
    Evaluation, // the evaluation stopped; what was decoded or generated so far is kept
};

struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::None;
    std::string message;
    ScriptPosition position{-1, -1};

    bool Ok() const { return kind == DiagnosticKind::None; }
    // The script did not pass the check (nothing was evaluated).
    bool Rejected() const { return kind != DiagnosticKind::None && kind != DiagnosticKind::Evaluation; }
};

} // namespace bytrelle
