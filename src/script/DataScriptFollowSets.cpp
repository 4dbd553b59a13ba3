#include "script/DataScriptFollowSets.h"

#include "script/AntlrConstants.h"
#include "script/DataScriptTokens.h"

namespace bytrelle::ds::follow {
namespace {

S Join(std::initializer_list<const S*> parts, std::initializer_list<int> more = {}) {
    S s = S::Of(more);
    for (const S* p : parts) s.OrInPlace(p);
    return s;
}

const S kEnd = S::Of({kEOR});
const S kFirstStmt = S::Of({LCURLY, SEMI, ID, RESERVE_TYPE, TBREAK, TWHILE, TDO, TFOR, TSWITCH,
                            TIF, TCASE, TDEFAULT, LPAREN, DECIMAL_LITERAL, HEX_LITERAL, INC, DEC,
                            MINUS, NOT, BITNOT});
const S kFirstExpr = S::Of({ID, INC, DEC, RESERVE_TYPE, LPAREN, DECIMAL_LITERAL, HEX_LITERAL,
                            MINUS, NOT, BITNOT});
const S kFirstPrimary = S::Of({ID, DECIMAL_LITERAL, HEX_LITERAL, LPAREN});
const S kFirstNegation = Join({&kFirstPrimary}, {MINUS});
const S kFirstBitnot = Join({&kFirstNegation}, {BITNOT});
const S kFirstNot = Join({&kFirstBitnot}, {NOT});
const S kConst = S::Of({DECIMAL_LITERAL, HEX_LITERAL});

} // namespace

const S firstOfStmt = kFirstStmt;
const S firstOfExpr = kFirstExpr;
const S constants = kConst;
const S dataTypes = S::Of({ID, RESERVE_TYPE});
const S equalityOps = S::Of({EQ, NE});
const S comparisonOps = S::Of({GT, LT, LE, GE});
const S logicOps = S::Of({BITXOR, BITOR, BITAND, SHR, SHL});
const S additiveOps = S::Of({PLUS, MINUS});
const S multiplicativeOps = S::Of({STAR, DIV, MOD});

const S optionList_in_prog = Join({&kFirstStmt}, {STRUCT});
const S declList_in_prog = kFirstStmt;
const S stmtList_in_prog = kEnd;
const S OPTIONS_in_optionList = S::Of({LCURLY});
const S LCURLY_in_optionList = S::Of({RCURLY, ID});
const S option_in_optionList = S::Of({RCURLY, ID});
const S RCURLY_in_optionList = S::Of({SEMI});
const S SEMI_in_optionList = kEnd;
const S ID_in_option = S::Of({TASSIGN});
const S TASSIGN_in_option = S::Of({ID, DECIMAL_LITERAL, HEX_LITERAL});
const S optionVal_in_option = S::Of({SEMI});
const S SEMI_in_option = kEnd;
const S ID_in_optionVal = kEnd;
const S constExpr_in_optionVal = kEnd;

const S decl_in_declList = S::Of({SEMI});
const S SEMI_in_declList = S::Of({kEOR, ID, STRUCT, RESERVE_TYPE});
const S STRUCT_in_decl = S::Of({ID});
const S ID_in_decl = S::Of({LCURLY});
const S LCURLY_in_decl = S::Of({ID, RESERVE_TYPE});
const S typeDeclList_in_decl = S::Of({RCURLY});
const S RCURLY_in_decl = kEnd;
const S typeDecl_in_decl = kEnd;
const S setDecl_in_decl = kEnd;
const S enumDecl_in_decl = kEnd;
const S typeDecl_in_typeDeclList = S::Of({SEMI});
const S SEMI_in_typeDeclList = S::Of({kEOR, ID, RESERVE_TYPE});
const S datType_in_typeDecl = S::Of({ID});
const S ID_in_typeDecl_plain = kEnd;
const S ID_in_typeDecl_array = S::Of({LBRACKET});
const S LBRACKET_in_typeDecl = kConst;
const S constExpr_in_typeDecl = S::Of({RBRACKET});
const S RBRACKET_in_typeDecl = kEnd;
const S set_in_datType = kEnd;
const S set_in_constExpr = kEnd;
const S RESERVE_TYPE_in_setDecl = S::Of({TSET});
const S TSET_in_setDecl = S::Of({ID});
const S ID_in_setDecl = S::Of({LCURLY});
const S LCURLY_in_setDecl = S::Of({ID});
const S setDeclList_in_setDecl = S::Of({RCURLY});
const S RCURLY_in_setDecl = kEnd;
const S setDeclItem_in_setDeclList = S::Of({kEOR, ID});
const S ID_in_setDeclItem = S::Of({COLON});
const S COLON_in_setDeclItem = kConst;
const S constExpr_in_setDeclItem = S::Of({COMMA});
const S COMMA_in_setDeclItem = kEnd;
const S RESERVE_TYPE_in_enumDecl = S::Of({ENUM});
const S ENUM_in_enumDecl = S::Of({ID});
const S ID_in_enumDecl = S::Of({LCURLY});
const S LCURLY_in_enumDecl = S::Of({ID});
const S enumDeclList_in_enumDecl = S::Of({RCURLY});
const S RCURLY_in_enumDecl = kEnd;
const S enumDeclItem_in_enumDeclList = S::Of({kEOR, ID});
const S ID_in_enumDeclItem = S::Of({TASSIGN});
const S TASSIGN_in_enumDeclItem = kConst;
const S constExpr_in_enumDeclItem = S::Of({COMMA});
const S COMMA_in_enumDeclItem = kEnd;
const S datType_in_declExpr = S::Of({DATA});
const S DATA_in_declExpr_plain = kEnd;
const S DATA_in_declExpr_array = S::Of({LBRACKET});
const S LBRACKET_in_declExpr = S::Of({DECIMAL_LITERAL, HEX_LITERAL, ID});
const S arrIndex_in_declExpr = S::Of({RBRACKET});
const S RBRACKET_in_declExpr = kEnd;
const S constExpr_in_arrIndex = kEnd;
const S ID_in_arrIndex = kEnd;

const S stmt_in_stmtList = Join({&kFirstStmt}, {kEOR});
const S SEMI_in_stmt_empty = kEnd;
const S expr_in_stmt = S::Of({SEMI});
const S SEMI_in_stmt_expr = kEnd;
const S TBREAK_in_stmt = S::Of({SEMI});
const S SEMI_in_stmt_break = kEnd;
const S rule_in_stmt = kEnd;
const S TWHILE_in_stmt_while = S::Of({LPAREN});
const S LPAREN_in_stmt_while = kFirstExpr;
const S expr_in_stmt_while = S::Of({RPAREN});
const S RPAREN_in_stmt_while = kFirstStmt;
const S stmt_in_stmt_while = kEnd;
const S TDO_in_stmt = kFirstStmt;
const S stmt_in_stmt_do = S::Of({TWHILE});
const S TWHILE_in_stmt_do = S::Of({LPAREN});
const S LPAREN_in_stmt_do = kFirstExpr;
const S expr_in_stmt_do = S::Of({RPAREN});
const S RPAREN_in_stmt_do = S::Of({SEMI});
const S SEMI_in_stmt_do = kEnd;
const S TFOR_in_stmt = S::Of({LPAREN});
const S LPAREN_in_stmt_for = kFirstExpr;
const S inie_in_stmt_for = S::Of({SEMI});
const S SEMI1_in_stmt_for = kFirstExpr;
const S tese_in_stmt_for = S::Of({SEMI});
const S SEMI2_in_stmt_for = kFirstExpr;
const S ince_in_stmt_for = S::Of({RPAREN});
const S RPAREN_in_stmt_for = kFirstStmt;
const S stmt_in_stmt_for = kEnd;
const S TIF_in_ifStmt = S::Of({LPAREN});
const S LPAREN_in_ifStmt = kFirstExpr;
const S expr_in_ifStmt = S::Of({RPAREN});
const S RPAREN_in_ifStmt = kFirstStmt;
const S c1_in_ifStmt_else = S::Of({TELSE});
const S TELSE_in_ifStmt = kFirstStmt;
const S c2_in_ifStmt = kEnd;
const S c1_in_ifStmt_plain = kEnd;
const S LCURLY_in_block = kFirstStmt;
const S stmtList_in_block = S::Of({RCURLY});
const S RCURLY_in_block = kEnd;
const S TSWITCH_in_switchStmt = S::Of({LPAREN});
const S LPAREN_in_switchStmt = kFirstExpr;
const S expr_in_switchStmt = S::Of({RPAREN});
const S RPAREN_in_switchStmt = kFirstStmt;
const S stmt_in_switchStmt = kEnd;
const S TCASE_in_caseStmt = kConst;
const S constExpr_in_caseStmt = S::Of({COLON});
const S COLON_in_caseStmt_case = kFirstStmt;
const S stmt_in_caseStmt_case = kEnd;
const S TDEFAULT_in_caseStmt = S::Of({COLON});
const S COLON_in_caseStmt_default = kFirstStmt;
const S stmt_in_caseStmt_default = kEnd;

const S ID_in_expr_assign = S::Of({TASSIGN});
const S TASSIGN_in_expr = kFirstExpr;
const S expr_in_expr = kEnd;
const S ID_in_expr_inc = S::Of({INC});
const S INC_in_expr_post = kEnd;
const S ID_in_expr_dec = S::Of({DEC});
const S DEC_in_expr_post = kEnd;
const S INC_in_expr_pre = S::Of({ID});
const S ID_in_expr_pre_inc = kEnd;
const S DEC_in_expr_pre = S::Of({ID});
const S ID_in_expr_pre_dec = kEnd;
const S declExpr_in_expr = kEnd;
const S orExpr_in_expr = kEnd;
const S andExpr_in_orExpr = S::Of({kEOR, OR});
const S OR_in_orExpr = kFirstNot;
const S equalityExpr_in_andExpr = S::Of({kEOR, AND});
const S AND_in_andExpr = kFirstNot;
const S comparisonExpr_in_equalityExpr = S::Of({kEOR, EQ, NE});
const S set_in_equalityExpr = kFirstNot;
const S logicExpr_in_comparisonExpr = S::Of({kEOR, GT, LT, LE, GE});
const S set_in_comparisonExpr = kFirstNot;
const S additiveExpr_in_logicExpr = S::Of({kEOR, BITXOR, BITOR, BITAND, SHR, SHL});
const S set_in_logicExpr = kFirstNot;
const S multiplicativeExpr_in_additiveExpr = S::Of({kEOR, PLUS, MINUS});
const S set_in_additiveExpr = kFirstNot;
const S notExpr_in_multiplicativeExpr = S::Of({kEOR, STAR, DIV, MOD});
const S set_in_multiplicativeExpr = kFirstNot;
const S NOT_in_notExpr = kFirstBitnot;
const S bitnotExpr_in_notExpr = kEnd;
const S BITNOT_in_bitnotExpr = kFirstNegation;
const S negationExpr_in_bitnotExpr = kEnd;
const S MINUS_in_negationExpr = kFirstPrimary;
const S primary_in_negationExpr = kEnd;
const S ID_in_primary = kEnd;
const S constExpr_in_primary = kEnd;
const S LPAREN_in_primary = kFirstExpr;
const S expr_in_primary = S::Of({RPAREN});
const S RPAREN_in_primary = kEnd;

} // namespace bytrelle::ds::follow
