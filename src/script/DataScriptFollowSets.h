#pragma once
// The follow sets of the DataScript parser: for every place where a token is matched or a rule
// is called, the tokens that can come next inside the same rule, plus kEOR when everything
// after the place may be absent. Named <element>_in_<rule>.
#include "script/AntlrBitset.h"

namespace bytrelle::ds::follow {

using S = TAntlrBitset;

// Program and options
extern const S optionList_in_prog, declList_in_prog, stmtList_in_prog;
extern const S OPTIONS_in_optionList, LCURLY_in_optionList, option_in_optionList,
    RCURLY_in_optionList, SEMI_in_optionList;
extern const S ID_in_option, TASSIGN_in_option, optionVal_in_option, SEMI_in_option;
extern const S ID_in_optionVal, constExpr_in_optionVal;

// Declarations
extern const S decl_in_declList, SEMI_in_declList;
extern const S STRUCT_in_decl, ID_in_decl, LCURLY_in_decl, typeDeclList_in_decl, RCURLY_in_decl,
    typeDecl_in_decl, setDecl_in_decl, enumDecl_in_decl;
extern const S typeDecl_in_typeDeclList, SEMI_in_typeDeclList;
extern const S datType_in_typeDecl, ID_in_typeDecl_plain, ID_in_typeDecl_array,
    LBRACKET_in_typeDecl, constExpr_in_typeDecl, RBRACKET_in_typeDecl;
extern const S set_in_datType, set_in_constExpr;
extern const S RESERVE_TYPE_in_setDecl, TSET_in_setDecl, ID_in_setDecl, LCURLY_in_setDecl,
    setDeclList_in_setDecl, RCURLY_in_setDecl;
extern const S setDeclItem_in_setDeclList;
extern const S ID_in_setDeclItem, COLON_in_setDeclItem, constExpr_in_setDeclItem,
    COMMA_in_setDeclItem;
extern const S RESERVE_TYPE_in_enumDecl, ENUM_in_enumDecl, ID_in_enumDecl, LCURLY_in_enumDecl,
    enumDeclList_in_enumDecl, RCURLY_in_enumDecl;
extern const S enumDeclItem_in_enumDeclList;
extern const S ID_in_enumDeclItem, TASSIGN_in_enumDeclItem, constExpr_in_enumDeclItem,
    COMMA_in_enumDeclItem;
extern const S datType_in_declExpr, DATA_in_declExpr_plain, DATA_in_declExpr_array,
    LBRACKET_in_declExpr, arrIndex_in_declExpr, RBRACKET_in_declExpr;
extern const S constExpr_in_arrIndex, ID_in_arrIndex;

// Statements
extern const S stmt_in_stmtList;
extern const S SEMI_in_stmt_empty, expr_in_stmt, SEMI_in_stmt_expr, TBREAK_in_stmt,
    SEMI_in_stmt_break, rule_in_stmt;
extern const S TWHILE_in_stmt_while, LPAREN_in_stmt_while, expr_in_stmt_while,
    RPAREN_in_stmt_while, stmt_in_stmt_while;
extern const S TDO_in_stmt, stmt_in_stmt_do, TWHILE_in_stmt_do, LPAREN_in_stmt_do,
    expr_in_stmt_do, RPAREN_in_stmt_do, SEMI_in_stmt_do;
extern const S TFOR_in_stmt, LPAREN_in_stmt_for, inie_in_stmt_for, SEMI1_in_stmt_for,
    tese_in_stmt_for, SEMI2_in_stmt_for, ince_in_stmt_for, RPAREN_in_stmt_for, stmt_in_stmt_for;
extern const S TIF_in_ifStmt, LPAREN_in_ifStmt, expr_in_ifStmt, RPAREN_in_ifStmt,
    c1_in_ifStmt_else, TELSE_in_ifStmt, c2_in_ifStmt, c1_in_ifStmt_plain;
extern const S LCURLY_in_block, stmtList_in_block, RCURLY_in_block;
extern const S TSWITCH_in_switchStmt, LPAREN_in_switchStmt, expr_in_switchStmt,
    RPAREN_in_switchStmt, stmt_in_switchStmt;
extern const S TCASE_in_caseStmt, constExpr_in_caseStmt, COLON_in_caseStmt_case,
    stmt_in_caseStmt_case, TDEFAULT_in_caseStmt, COLON_in_caseStmt_default,
    stmt_in_caseStmt_default;

// Expressions
extern const S ID_in_expr_assign, TASSIGN_in_expr, expr_in_expr, ID_in_expr_inc, INC_in_expr_post,
    ID_in_expr_dec, DEC_in_expr_post, INC_in_expr_pre, ID_in_expr_pre_inc, DEC_in_expr_pre,
    ID_in_expr_pre_dec, declExpr_in_expr, orExpr_in_expr;
extern const S andExpr_in_orExpr, OR_in_orExpr;
extern const S equalityExpr_in_andExpr, AND_in_andExpr;
extern const S comparisonExpr_in_equalityExpr, set_in_equalityExpr;
extern const S logicExpr_in_comparisonExpr, set_in_comparisonExpr;
extern const S additiveExpr_in_logicExpr, set_in_logicExpr;
extern const S multiplicativeExpr_in_additiveExpr, set_in_additiveExpr;
extern const S notExpr_in_multiplicativeExpr, set_in_multiplicativeExpr;
extern const S NOT_in_notExpr, bitnotExpr_in_notExpr;
extern const S BITNOT_in_bitnotExpr, negationExpr_in_bitnotExpr;
extern const S MINUS_in_negationExpr, primary_in_negationExpr;
extern const S ID_in_primary, constExpr_in_primary, LPAREN_in_primary, expr_in_primary,
    RPAREN_in_primary;

// The token sets that the parser's decisions and set matches test.
extern const S firstOfStmt, firstOfExpr, constants, dataTypes, equalityOps, comparisonOps,
    logicOps, additiveOps, multiplicativeOps;

} // namespace bytrelle::ds::follow
