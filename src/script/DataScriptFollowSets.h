#pragma once
// The follow sets of the DataScript parser: for every place where a token is matched or a rule
// is called, the tokens that can come next inside the same rule, plus kEOR when everything
// after the place may be absent. Named <element>_in_<rule>.
#include "script/BitSet.h"
#include "script/DataScriptTokens.h"

namespace bytrelle::ds::follow {

using FollowSet = BitSet;

// Program and options
extern const FollowSet optionList_in_prog, declList_in_prog, stmtList_in_prog;
extern const FollowSet OPTIONS_in_optionList, LCURLY_in_optionList, option_in_optionList,
    RCURLY_in_optionList, SEMI_in_optionList;
extern const FollowSet ID_in_option, TASSIGN_in_option, optionVal_in_option, SEMI_in_option;
extern const FollowSet ID_in_optionVal, constExpr_in_optionVal;

// Declarations
extern const FollowSet decl_in_declList, SEMI_in_declList;
extern const FollowSet STRUCT_in_decl, ID_in_decl, LCURLY_in_decl, typeDeclList_in_decl,
    RCURLY_in_decl, typeDecl_in_decl, setDecl_in_decl, enumDecl_in_decl;
extern const FollowSet typeDecl_in_typeDeclList, SEMI_in_typeDeclList;
extern const FollowSet datType_in_typeDecl, ID_in_typeDecl_plain, ID_in_typeDecl_array,
    LBRACKET_in_typeDecl, constExpr_in_typeDecl, RBRACKET_in_typeDecl;
extern const FollowSet set_in_datType, set_in_constExpr;
extern const FollowSet RESERVE_TYPE_in_setDecl, TSET_in_setDecl, ID_in_setDecl, LCURLY_in_setDecl,
    setDeclList_in_setDecl, RCURLY_in_setDecl;
extern const FollowSet setDeclItem_in_setDeclList;
extern const FollowSet ID_in_setDeclItem, COLON_in_setDeclItem, constExpr_in_setDeclItem,
    COMMA_in_setDeclItem;
extern const FollowSet RESERVE_TYPE_in_enumDecl, ENUM_in_enumDecl, ID_in_enumDecl,
    LCURLY_in_enumDecl, enumDeclList_in_enumDecl, RCURLY_in_enumDecl;
extern const FollowSet enumDeclItem_in_enumDeclList;
extern const FollowSet ID_in_enumDeclItem, TASSIGN_in_enumDeclItem, constExpr_in_enumDeclItem,
    COMMA_in_enumDeclItem;
extern const FollowSet datType_in_declExpr, DATA_in_declExpr_plain, DATA_in_declExpr_array,
    LBRACKET_in_declExpr, arrIndex_in_declExpr, RBRACKET_in_declExpr;
extern const FollowSet constExpr_in_arrIndex, ID_in_arrIndex;

// Statements
extern const FollowSet stmt_in_stmtList;
extern const FollowSet SEMI_in_stmt_empty, expr_in_stmt, SEMI_in_stmt_expr, TBREAK_in_stmt,
    SEMI_in_stmt_break, rule_in_stmt;
extern const FollowSet TWHILE_in_stmt_while, LPAREN_in_stmt_while, expr_in_stmt_while,
    RPAREN_in_stmt_while, stmt_in_stmt_while;
extern const FollowSet TDO_in_stmt, stmt_in_stmt_do, TWHILE_in_stmt_do, LPAREN_in_stmt_do,
    expr_in_stmt_do, RPAREN_in_stmt_do, SEMI_in_stmt_do;
extern const FollowSet TFOR_in_stmt, LPAREN_in_stmt_for, initExpr_in_stmt_for,
    SEMI_afterInit_in_stmt_for, testExpr_in_stmt_for, SEMI_afterTest_in_stmt_for,
    stepExpr_in_stmt_for, RPAREN_in_stmt_for, stmt_in_stmt_for;
extern const FollowSet TIF_in_ifStmt, LPAREN_in_ifStmt, expr_in_ifStmt, RPAREN_in_ifStmt,
    thenStmt_in_ifStmt_else, TELSE_in_ifStmt, elseStmt_in_ifStmt, thenStmt_in_ifStmt_plain;
extern const FollowSet LCURLY_in_block, stmtList_in_block, RCURLY_in_block;
extern const FollowSet TSWITCH_in_switchStmt, LPAREN_in_switchStmt, expr_in_switchStmt,
    RPAREN_in_switchStmt, stmt_in_switchStmt;
extern const FollowSet TCASE_in_caseStmt, constExpr_in_caseStmt, COLON_in_caseStmt_case,
    stmt_in_caseStmt_case, TDEFAULT_in_caseStmt, COLON_in_caseStmt_default,
    stmt_in_caseStmt_default;

// Expressions
extern const FollowSet ID_in_expr_assign, TASSIGN_in_expr, expr_in_expr, ID_in_expr_inc,
    INC_in_expr_post, ID_in_expr_dec, DEC_in_expr_post, INC_in_expr_pre, ID_in_expr_pre_inc,
    DEC_in_expr_pre, ID_in_expr_pre_dec, declExpr_in_expr, orExpr_in_expr;
extern const FollowSet andExpr_in_orExpr, OR_in_orExpr;
extern const FollowSet equalityExpr_in_andExpr, AND_in_andExpr;
extern const FollowSet comparisonExpr_in_equalityExpr, set_in_equalityExpr;
extern const FollowSet logicExpr_in_comparisonExpr, set_in_comparisonExpr;
extern const FollowSet additiveExpr_in_logicExpr, set_in_logicExpr;
extern const FollowSet multiplicativeExpr_in_additiveExpr, set_in_additiveExpr;
extern const FollowSet notExpr_in_multiplicativeExpr, set_in_multiplicativeExpr;
extern const FollowSet NOT_in_notExpr, bitnotExpr_in_notExpr;
extern const FollowSet BITNOT_in_bitnotExpr, negationExpr_in_bitnotExpr;
extern const FollowSet MINUS_in_negationExpr, primary_in_negationExpr;
extern const FollowSet ID_in_primary, constExpr_in_primary, LPAREN_in_primary, expr_in_primary,
    RPAREN_in_primary, call_in_primary;
extern const FollowSet ID_in_call, LPAREN_in_call, expr_in_call, COMMA_in_call, RPAREN_in_call;

// The token sets that the parser's decisions and set matches test.
extern const FollowSet firstOfStmt, firstOfExpr, constants, dataTypes;

// The binary operators of one level.
const FollowSet& OperatorsAt(OperatorLevel level);

} // namespace bytrelle::ds::follow
