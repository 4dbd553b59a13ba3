#pragma once
// The code of every message the core reports: one code per message text. A code's number is
// stable: it is never changed and never reused, also after its message is gone (a retired code
// stays here, commented out, so that its number is not taken again). New codes take the next
// free number of their layer's hundred.
//
// The texts live in one table per layer, code to exact text or format:
//   1xx  syntax errors of the lexer and parser          script/ScriptMessages.h
//   2xx  the script model's checks, reads and edits     symbols/Messages.h
//   3xx  calls, evaluation and the pipeline             passes/PassMessages.h
#include <cstdint>

namespace bytrelle {

enum class MessageCode : std::uint16_t {
    None = 0, // no message: accepted, and run to its end where it was run

    // --- Syntax: the parser (tokens) ---------------------------------------------------------
    MismatchedInput = 100,
    NoViableAltAtInput = 101,
    EarlyExitAtInput = 102,
    MismatchedInputSet = 103,
    NestingTooDeep = 104,
    UnknownRecognitionError = 105,
    // --- Syntax: the lexer (characters) ------------------------------------------------------
    MismatchedCharacter = 110,
    NoViableAltAtCharacter = 111,
    EarlyExitAtCharacter = 112,
    MismatchedCharacterSet = 113,
    MismatchedCharacterRange = 114,

    // --- The script model: checks --------------------------------------------------------------
    InvalidInteger = 200,
    InvalidOption = 201,
    InvalidEndian = 202,
    ArraySizeTooLow = 203,
    VariableAlreadyDeclared = 204, // a notice, no error
    // --- The script model: reading and writing fields ----------------------------------------
    StreamReadError = 210,
    ValueTooWide = 211,
    NoIntegerValue = 212,
    StreamWriteError = 213,
    // --- The script model: edits of fields in the inspector ----------------------------------
    NotANumber = 220,
    NumberOutOfRange = 221,
    InvalidEscape = 222,
    TextLength = 223,
    StringTooLong = 224,
    ZeroInString = 225,
    InvalidHexData = 226,
    // --- The script model: values typed for a reading of the bytes at the caret ------------
    OneCharacter = 240,
    ReadingNotANumber = 241,
    ReadingOutOfRange = 242,
    NotBinaryDigits = 243,
    NoTextToWrite = 244,
    AsciiNotPrintable = 245,
    NotUnixDateTime = 246,
    UnixTime32Range = 247,
    NotDosDateTime = 248,
    DosDateRange = 249,
    NotAGuid = 250,
    // --- The script model: names shown in the result tree -----------------------------------
    Noname = 230,
    UnprocessedData = 231,

    // --- Calls of built-in functions (checks) -----------------------------------------------
    UnknownFunction = 300,
    FunctionTakesOneArgument = 301,
    FunctionTakesArguments = 302,
    // --- The pipeline ------------------------------------------------------------------------
    CheckOutOfMemory = 310,
    // --- Evaluation --------------------------------------------------------------------------
    EvaluationCancelled = 320,
    EvaluationOutOfMemory = 321,
    DivisionByZero = 322,
    IntegerOverflow = 323,
    AlignmentZero = 324,
    PositionTooWide = 325,
    DataSizeTooWide = 326,
    SampleDataTooLarge = 327,
    UnknownTypeName = 328,
    StructNestingTooDeep = 329,
    JumpBeyondEnd = 330,
    CaseWithoutLabel = 331,
    NoViableAltAtNode = 332,
    // Any other failure that ends an evaluation; its text is the failure's own.
    EvaluationFailure = 399,
};

} // namespace bytrelle
