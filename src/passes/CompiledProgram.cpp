#include "passes/CompiledProgram.h"

#include "script/DataScriptTokens.h"
#include "symbols/IntegerLiterals.h"
#include "symbols/SymbolTable.h"

#include <stdexcept>

namespace bytrelle {

using namespace ds;

namespace {

bool IsBinary(int type) { return (type >= EQ && type <= MOD) || type == STAR || type == PLUS; }

// The value of a DECIMAL_LITERAL or HEX_LITERAL node; 0 for any other node.
std::int32_t LiteralValue(const Tree& node) {
    if (node.TokenType() == DECIMAL_LITERAL) return DecimalLiteralValue(node.Text());
    if (node.TokenType() == HEX_LITERAL) return HexLiteralValue(node.Text());
    return 0;
}

} // namespace

CompiledProgram::CompiledProgram(const Tree& program, SymbolTable& symbols) : symbols_(symbols) {
    for (int i = 0; i < program.ChildCount(); ++i)
        if (const Tree& holder = *program.GetChild(i); holder.TokenType() == TSTMTLIST)
            root_ = Statement(holder);
}

std::uint32_t CompiledProgram::Add(Instruction instruction, const std::vector<std::uint32_t>& operands) {
    instruction.FirstOperand = static_cast<std::uint32_t>(operands_.size());
    instruction.OperandCount = static_cast<std::uint32_t>(operands.size());
    operands_.insert(operands_.end(), operands.begin(), operands.end());
    instructions_.push_back(instruction);
    return static_cast<std::uint32_t>(instructions_.size() - 1);
}

const std::string* CompiledProgram::Keep(const std::string& text) { return &texts_.emplace_back(text); }

// An undeclared name has no variable: it reads as -1 and takes no assignment.
ScriptVariable* CompiledProgram::VariableNamed(const Tree& node) { return symbols_.Variable(node.Text()); }

std::uint32_t CompiledProgram::Statement(const Tree& node) {
    Instruction instruction;
    instruction.Node = &node;
    std::vector<std::uint32_t> operands;
    const auto child = [&node](int i) -> const Tree& { return *node.GetChild(i); };
    switch (node.TokenType()) {
    case TSTMTLIST:
    case TBLOCK:
        instruction.Kind = Op::Block;
        for (int i = 0; i < node.ChildCount(); ++i) operands.push_back(Statement(child(i)));
        break;
    case TCASE:
        instruction.Kind = Op::Case;
        instruction.Value = LiteralValue(child(0));
        operands = {Statement(child(1))};
        break;
    case TDEFAULT:
        instruction.Kind = Op::Default;
        operands = {Statement(child(0))};
        break;
    case TNOP: instruction.Kind = Op::Nop; break;
    case TBREAK: instruction.Kind = Op::Break; break;
    case TIF:
        instruction.Kind = Op::If;
        operands = {Expression(child(0)), Statement(child(1)), Statement(child(2))};
        break;
    case TSWITCH:
        instruction.Kind = Op::Switch;
        operands = {Expression(child(0)), Statement(child(1))};
        break;
    case TWHILE:
        instruction.Kind = Op::While;
        operands = {Expression(child(0)), Statement(child(1))};
        break;
    default: return Expression(node);
    }
    return Add(instruction, operands);
}

std::uint32_t CompiledProgram::Expression(const Tree& node) {
    Instruction instruction;
    instruction.Node = &node;
    std::vector<std::uint32_t> operands;
    const auto child = [&node](int i) -> const Tree& { return *node.GetChild(i); };
    const int type = node.TokenType();
    if (IsBinary(type)) {
        instruction.Kind = Op::Binary;
        instruction.Token = type;
        operands = {Expression(child(0)), Expression(child(1))};
        return Add(instruction, operands);
    }
    switch (type) {
    case AND:
    case OR:
        instruction.Kind = type == AND ? Op::And : Op::Or;
        operands = {Expression(child(0)), Expression(child(1))};
        break;
    case TNEG:
    case TBITNOT:
    case TNOT:
        instruction.Kind = type == TNEG ? Op::Negate : type == TBITNOT ? Op::BitNot : Op::Not;
        operands = {Expression(child(0))};
        break;
    case TPOSTFIX:
    case TPREFIX:
        instruction.Kind = Op::Step;
        instruction.Postfix = type == TPOSTFIX;
        instruction.Variable = VariableNamed(child(0));
        instruction.Value = child(1).Text() == "1" ? 1 : DecimalLiteralValue(child(1).Text());
        break;
    case TDATADEF:
    case TARRDEF: {
        instruction.Kind = Op::Data;
        const bool isArray = type == TARRDEF;
        const Tree& typeName = child(0);
        const bool named = typeName.TokenType() == ID || typeName.TokenType() == RESERVE_TYPE;
        instruction.Type = Keep(named ? typeName.Text() : std::string());
        instruction.Field = Keep(child(1).Text());
        instruction.Value = 1;
        if (isArray && child(2).TokenType() == ID) {
            instruction.CountByVariable = true;
            instruction.Variable = VariableNamed(child(2));
        } else if (isArray) {
            instruction.Value = LiteralValue(child(2));
        }
        break;
    }
    case TCALL:
        instruction.Kind = Op::Call;
        instruction.Type = Keep(child(0).Text());
        instruction.Function = FindBuiltinFunction(child(0).Text());
        if (node.ChildCount() > 1) operands = {Expression(child(1))};
        break;
    case TNUM:
        instruction.Kind = Op::Number;
        instruction.Value = LiteralValue(child(0));
        break;
    case TVAR:
        instruction.Kind = Op::Read;
        instruction.Variable = VariableNamed(child(0));
        break;
    case TASSIGN:
        instruction.Kind = Op::Assign;
        instruction.Variable = VariableNamed(child(0));
        operands = {Expression(child(1))};
        break;
    default: instruction.Kind = Op::Unsupported;
    }
    return Add(instruction, operands);
}

} // namespace bytrelle
