#pragma once
// What checking or running a script reports: nothing, or why the script was rejected or why
// its evaluation stopped: the message's code (base/MessageCode.h), its text and where in the
// script text the caller handed in it was found.
#include "base/MessageCode.h"
#include "script/TrimmedScript.h"

#include <string>

namespace bytrelle {

enum class DiagnosticKind {
    None,       // accepted, and run to its end where it was run
    Syntax,     // the lexer's or parser's first error, with its position
    Validation, // an error recorded by the declaration passes, at the token that failed
    Conversion, // a literal that does not convert, at the literal
    Memory,     // memory ran out while the script was read or checked; no position
    Evaluation, // the evaluation stopped; what was decoded or generated so far is kept
};

struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::None;
    MessageCode code = MessageCode::None;
    std::string message;
    ScriptPosition position{-1, -1}; // line -1 when unknown

    bool Ok() const { return kind == DiagnosticKind::None; }
    // The script did not pass the check (nothing was evaluated).
    bool Rejected() const { return kind != DiagnosticKind::None && kind != DiagnosticKind::Evaluation; }
    bool HasPosition() const { return position.line >= 0; }
};

} // namespace bytrelle
