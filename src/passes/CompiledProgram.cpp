/*
 * Walks the syntax tree once, depth first, and flattens it into a list of instructions that refer
 * to one another by index. Statement handles the control structures and passes every other node to
 * Expression; both compile the children first and then append the node's own instruction through
 * Add, so an operand has a lower index than the instruction using it. The instructions point into
 * the tree and at the variables of the symbol table, so both must outlive the program.
 */
#include "passes/CompiledProgram.h"

#include "passes/PassMessages.h"
#include "script/DataScriptTokens.h"
#include "symbols/IntegerLiterals.h"
#include "symbols/SymbolTable.h"

#include <stdexcept>

namespace bytrelle {

using namespace ds;

namespace {

// Child i of a node the parser built; a missing one (which only a repair could leave out) is
// an error, not a crash.
const Tree& Child(const Tree& node, int i) {
    const TreePtr& child = node.GetChild(i);
    if (!child) throw EvaluationError(MessageCode::NoViableAltAtNode, {node.Text()});
    return *child;
}

// An operator whose operands are both evaluated: every binary operator but the short-circuit
// ones.
bool IsBinary(int type) { return IsBinaryOperatorType(type) && type != AND && type != OR; }

// The value of a DECIMAL_LITERAL or HEX_LITERAL node; 0 for any other node.
std::int32_t LiteralValue(const Tree& node) {
    if (node.TokenType() == DECIMAL_LITERAL) return DecimalLiteralValue(node.Text());
    if (node.TokenType() == HEX_LITERAL) return HexLiteralValue(node.Text());
    return 0;
}

} // namespace

CompiledProgram::CompiledProgram(const Tree& program, SymbolTable& symbols) : symbols_(symbols) {
    // Only a statement list becomes instructions; other children of the program node are passed
    // over.
    for (int i = 0; i < program.ChildCount(); ++i)
        if (const Tree& holder = *program.GetChild(i); holder.TokenType() == TSTMTLIST)
            root_ = Statement(holder);
}

// Callers collect the operand indices in a local vector and append them here in one piece, because
// compiling a child appends operands of its own in between. For a + 1 alone, the read becomes
// instruction 0, the number 1 and the sum 2, whose FirstOperand is 0 and OperandCount 2.
std::uint32_t CompiledProgram::Add(Instruction instruction, const std::vector<std::uint32_t>& operands) {
    instruction.FirstOperand = static_cast<std::uint32_t>(operands_.size());
    instruction.OperandCount = static_cast<std::uint32_t>(operands.size());
    operands_.insert(operands_.end(), operands.begin(), operands.end());
    instructions_.push_back(instruction);
    return static_cast<std::uint32_t>(instructions_.size() - 1);
}

// A literal the check did not convert may not fit: the run then fails where its value is used,
// as reading it there always did, not before the run begins.
void CompiledProgram::SetLiteral(Instruction& instruction, const Tree& literal) {
    try {
        // When the conversion throws, the assignment does not happen and Value keeps what it held
        // before: 0 for a label or number, 1 for an array count.
        instruction.Value = LiteralValue(literal);
    } catch (const ConversionError& e) {
        instruction.InvalidLiteral = Keep(e.what());
    }
}

// Adding at the end of a deque leaves its elements where they are, so pointers given out earlier
// stay valid as more texts are kept.
const std::string* CompiledProgram::Keep(const std::string& text) { return &texts_.emplace_back(text); }

// An undeclared name has no variable: it reads as -1 and takes no assignment.
ScriptVariable* CompiledProgram::VariableNamed(const Tree& node) { return symbols_.Variable(node.Text()); }

std::uint32_t CompiledProgram::Statement(const Tree& node) {
    Instruction instruction;
    instruction.Node = &node;
    std::vector<std::uint32_t> operands;
    switch (node.TokenType()) {
    case TSTMTLIST:
    case TBLOCK:
        instruction.Kind = Op::Block;
        for (int i = 0; i < node.ChildCount(); ++i) operands.push_back(Statement(Child(node, i)));
        break;
    case TCASE:
        // Tested before any child is read: with a single child, child 0 is not a label followed by
        // a statement. Nothing below such a case is compiled.
        if (node.ChildCount() < 2) {
            instruction.Kind = Op::CaseWithoutLabel;
            break;
        }
        instruction.Kind = Op::Case;
        SetLiteral(instruction, Child(node, 0));
        operands = {Statement(Child(node, 1))};
        break;
    case TDEFAULT:
        instruction.Kind = Op::Default;
        operands = {Statement(Child(node, 0))};
        break;
    case TNOP: instruction.Kind = Op::Nop; break;
    case TBREAK: instruction.Kind = Op::Break; break;
    case TIF:
        instruction.Kind = Op::If;
        // The list in braces is evaluated from left to right, so the condition, then and else
        // parts are compiled in that order. All three children must exist, or Child throws.
        operands = {Expression(Child(node, 0)), Statement(Child(node, 1)), Statement(Child(node, 2))};
        break;
    case TSWITCH:
        instruction.Kind = Op::Switch;
        operands = {Expression(Child(node, 0)), Statement(Child(node, 1))};
        break;
    case TWHILE:
        instruction.Kind = Op::While;
        operands = {Expression(Child(node, 0)), Statement(Child(node, 1))};
        break;
    // Data definitions, calls, assignments and other expressions used as statements take this way,
    // as does a node of an unknown type.
    default: return Expression(node);
    }
    return Add(instruction, operands);
}

std::uint32_t CompiledProgram::Expression(const Tree& node) {
    Instruction instruction;
    instruction.Node = &node;
    std::vector<std::uint32_t> operands;
    const int type = node.TokenType();
    if (IsBinary(type)) {
        instruction.Kind = Op::Binary;
        // All these operators share one kind of instruction, so the token type is what tells them
        // apart later.
        instruction.Token = type;
        operands = {Expression(Child(node, 0)), Expression(Child(node, 1))};
        return Add(instruction, operands);
    }
    switch (type) {
    case AND:
    case OR:
        instruction.Kind = type == AND ? Op::And : Op::Or;
        operands = {Expression(Child(node, 0)), Expression(Child(node, 1))};
        break;
    case TNEG:
    case TBITNOT:
    case TNOT:
        instruction.Kind = type == TNEG ? Op::Negate : type == TBITNOT ? Op::BitNot : Op::Not;
        operands = {Expression(Child(node, 0))};
        break;
    case TPOSTFIX:
    case TPREFIX:
        instruction.Kind = Op::Step;
        instruction.Postfix = type == TPOSTFIX;
        instruction.Variable = VariableNamed(Child(node, 0));
        // The step is the text of the second child: 1 is recognized directly, other text goes
        // through the decimal conversion.
        instruction.Value = Child(node, 1).Text() == "1" ? 1 : DecimalLiteralValue(Child(node, 1).Text());
        break;
    case TDATADEF:
    case TARRDEF: {
        instruction.Kind = Op::Data;
        const bool isArray = type == TARRDEF;
        const Tree& typeName = Child(node, 0);
        const bool named = typeName.TokenType() == ID || typeName.TokenType() == RESERVE_TYPE;
        // A type node that is neither an identifier nor a reserved type gives an empty name, so
        // Type is set for every data instruction.
        instruction.Type = Keep(named ? typeName.Text() : std::string());
        instruction.Field = Keep(Child(node, 1).Text());
        // The count of a single item, which an array with a literal count replaces: a literal 16
        // makes Value 16.
        instruction.Value = 1;
        if (isArray && Child(node, 2).TokenType() == ID) {
            // The variable itself is kept, not its value, which is known only when the script
            // runs.
            instruction.CountByVariable = true;
            instruction.Variable = VariableNamed(Child(node, 2));
        } else if (isArray) {
            SetLiteral(instruction, Child(node, 2));
        }
        break;
    }
    case TCALL:
        instruction.Kind = Op::Call;
        // Kept even when the lookup below finds no function, so that the unknown name is still at
        // hand.
        instruction.Type = Keep(Child(node, 0).Text());
        instruction.Function = FindBuiltinFunction(Child(node, 0).Text());
        // One argument is enough to compile, since no built-in function takes more.
        if (node.ChildCount() > 1) operands = {Expression(Child(node, 1))};
        break;
    case TNUM:
        instruction.Kind = Op::Number;
        SetLiteral(instruction, Child(node, 0));
        break;
    case TVAR:
        instruction.Kind = Op::Read;
        instruction.Variable = VariableNamed(Child(node, 0));
        break;
    case TASSIGN:
        instruction.Kind = Op::Assign;
        instruction.Variable = VariableNamed(Child(node, 0));
        operands = {Expression(Child(node, 1))};
        break;
    // Recorded instead of thrown, so the rest of the script still compiles and the failure waits
    // until this instruction is run.
    default: instruction.Kind = Op::Unsupported;
    }
    return Add(instruction, operands);
}

} // namespace bytrelle
