#pragma once
// The statements of a checked script in the form the evaluator runs: one instruction per
// statement or expression node of the syntax tree, with what the tree gives only as text
// worked out once before the run: variables resolved, literals converted, type and field
// names kept, built-in functions looked up, the operands of each instruction listed by
// position. The evaluator then walks instructions instead of re-reading the syntax tree.
#include "passes/BuiltinFunctions.h"
#include "script/Tree.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace bytrelle {

class SymbolTable;
struct ScriptVariable;

class CompiledProgram {
public:
    enum class Op : std::uint8_t {
        // statements
        Block,   // operands: the statements
        Case,    // Value: the label; operand: the statement
        Default, // operand: the statement
        Nop,
        Break,
        If,      // operands: condition, then, else
        Switch,  // operands: the value, the body
        While,   // operands: condition, body
        Data,    // Type, Field; the count: Value, or Variable's value when CountByVariable
        Call,    // Function (nothing: an unknown name, Type); operand: the argument, if any
        // expressions
        Binary,  // Token: the operator; operands: left, right
        And,     // operands: left, right (evaluated only when needed)
        Or,
        Negate,  // operand
        BitNot,
        Not,
        Step,    // Variable, Value: the step; Postfix: the old value is the result
        Number,  // Value
        Read,    // Variable
        Assign,  // Variable; operand: the value
        Unsupported, // a node no statement or expression has: fails when it is run
        CaseWithoutLabel, // a case the parser repaired by leaving out its missing label:
                          // fails when it is reached, even where no statement runs
    };

    struct Instruction {
        Op Kind = Op::Nop;
        bool Postfix = false;
        bool CountByVariable = false;
        int Token = 0;                 // the binary operator's token type
        std::uint32_t FirstOperand = 0; // into Operands()
        std::uint32_t OperandCount = 0;
        std::int32_t Value = 0;
        // A literal that does not convert: the message it fails with where its value is used
        // (a number when evaluated, a case label when reached, an array's count when read).
        const std::string* InvalidLiteral = nullptr;
        ScriptVariable* Variable = nullptr; // nothing for an undeclared name
        const std::string* Type = nullptr;  // a data item's type name, a call's name
        const std::string* Field = nullptr; // a data item's field name
        std::optional<BuiltinFunction> Function;
        const Tree* Node = nullptr;         // where the instruction came from, to name on errors
    };

    // The statements under the program's TSTMTLIST; variables are those of the symbols.
    CompiledProgram(const Tree& program, SymbolTable& symbols);

    const Instruction& At(std::uint32_t index) const { return instructions_[index]; }
    // The index of the instruction that is the operand-th operand of the instruction.
    std::uint32_t Operand(const Instruction& instruction, std::uint32_t operand) const {
        return operands_[instruction.FirstOperand + operand];
    }
    // The program's statement list, as a Block.
    std::uint32_t Root() const { return root_; }

private:
    std::uint32_t Statement(const Tree& node);
    std::uint32_t Expression(const Tree& node);
    void SetLiteral(Instruction& instruction, const Tree& literal);
    std::uint32_t Add(Instruction instruction, const std::vector<std::uint32_t>& operands);
    const std::string* Keep(const std::string& text);
    ScriptVariable* VariableNamed(const Tree& node);

    SymbolTable& symbols_;
    std::vector<Instruction> instructions_;
    std::vector<std::uint32_t> operands_;
    std::deque<std::string> texts_; // the names, at addresses that stay for the run
    std::uint32_t root_ = 0;
};

} // namespace bytrelle
