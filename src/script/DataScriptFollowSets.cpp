#include "script/DataScriptFollowSets.h"

#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

#include <array>

namespace bytrelle::ds::follow {
namespace {

FollowSet Join(std::initializer_list<const FollowSet*> parts,
               std::initializer_list<int> more = {}) {
    FollowSet s = FollowSet::Of(more);
    for (const FollowSet* p : parts) s.OrInPlace(p);
    return s;
}

const FollowSet kEnd = FollowSet::Of({kEOR});
const FollowSet kFirstStmt = FollowSet::Of(
    {LCURLY, SEMI,     ID,     RESERVE_TYPE,    TBREAK,      TWHILE, TDO, TFOR,  TSWITCH, TIF,
     TCASE,  TDEFAULT, LPAREN, DECIMAL_LITERAL, HEX_LITERAL, INC,    DEC, MINUS, NOT,     BITNOT});
const FollowSet kFirstExpr = FollowSet::Of(
    {ID, INC, DEC, RESERVE_TYPE, LPAREN, DECIMAL_LITERAL, HEX_LITERAL, MINUS, NOT, BITNOT});
const FollowSet kFirstPrimary = FollowSet::Of({ID, DECIMAL_LITERAL, HEX_LITERAL, LPAREN});
const FollowSet kFirstNegation = Join({&kFirstPrimary}, {MINUS});
const FollowSet kFirstBitnot = Join({&kFirstNegation}, {BITNOT});
const FollowSet kFirstNot = Join({&kFirstBitnot}, {NOT});
const FollowSet kConst = FollowSet::Of({DECIMAL_LITERAL, HEX_LITERAL});

constexpr size_t kLevels = static_cast<size_t>(OperatorLevel::Multiplicative) + 1;

std::array<FollowSet, kLevels> OperatorSets() {
    std::array<FollowSet, kLevels> sets;
    for (int type = kFirstTokenType; type < kTokenTypeCount; ++type)
        if (IsBinaryOperatorType(type)) sets.at(static_cast<size_t>(LevelOf(type))).Add(type);
    return sets;
}

const std::array<FollowSet, kLevels> kOperators = OperatorSets();

} // namespace

const FollowSet firstOfStmt = kFirstStmt;
const FollowSet firstOfExpr = kFirstExpr;
const FollowSet constants = kConst;
const FollowSet dataTypes = FollowSet::Of({ID, RESERVE_TYPE});

const FollowSet& OperatorsAt(OperatorLevel level) {
    return kOperators.at(static_cast<size_t>(level));
}

const FollowSet optionList_in_prog = Join({&kFirstStmt}, {STRUCT});
const FollowSet declList_in_prog = kFirstStmt;
const FollowSet stmtList_in_prog = kEnd;
const FollowSet OPTIONS_in_optionList = FollowSet::Of({LCURLY});
const FollowSet LCURLY_in_optionList = FollowSet::Of({RCURLY, ID});
const FollowSet option_in_optionList = FollowSet::Of({RCURLY, ID});
const FollowSet RCURLY_in_optionList = FollowSet::Of({SEMI});
const FollowSet SEMI_in_optionList = kEnd;
const FollowSet ID_in_option = FollowSet::Of({TASSIGN});
const FollowSet TASSIGN_in_option = FollowSet::Of({ID, DECIMAL_LITERAL, HEX_LITERAL});
const FollowSet optionVal_in_option = FollowSet::Of({SEMI});
const FollowSet SEMI_in_option = kEnd;
const FollowSet ID_in_optionVal = kEnd;
const FollowSet constExpr_in_optionVal = kEnd;

const FollowSet decl_in_declList = FollowSet::Of({SEMI});
const FollowSet SEMI_in_declList = FollowSet::Of({kEOR, ID, STRUCT, RESERVE_TYPE});
const FollowSet STRUCT_in_decl = FollowSet::Of({ID});
const FollowSet ID_in_decl = FollowSet::Of({LCURLY});
const FollowSet LCURLY_in_decl = FollowSet::Of({ID, RESERVE_TYPE});
const FollowSet typeDeclList_in_decl = FollowSet::Of({RCURLY});
const FollowSet RCURLY_in_decl = kEnd;
const FollowSet typeDecl_in_decl = kEnd;
const FollowSet setDecl_in_decl = kEnd;
const FollowSet enumDecl_in_decl = kEnd;
const FollowSet typeDecl_in_typeDeclList = FollowSet::Of({SEMI});
const FollowSet SEMI_in_typeDeclList = FollowSet::Of({kEOR, ID, RESERVE_TYPE});
const FollowSet datType_in_typeDecl = FollowSet::Of({ID});
const FollowSet ID_in_typeDecl_plain = kEnd;
const FollowSet ID_in_typeDecl_array = FollowSet::Of({LBRACKET});
const FollowSet LBRACKET_in_typeDecl = kConst;
const FollowSet constExpr_in_typeDecl = FollowSet::Of({RBRACKET});
const FollowSet RBRACKET_in_typeDecl = kEnd;
const FollowSet set_in_datType = kEnd;
const FollowSet set_in_constExpr = kEnd;
const FollowSet RESERVE_TYPE_in_setDecl = FollowSet::Of({TSET});
const FollowSet TSET_in_setDecl = FollowSet::Of({ID});
const FollowSet ID_in_setDecl = FollowSet::Of({LCURLY});
const FollowSet LCURLY_in_setDecl = FollowSet::Of({ID});
const FollowSet setDeclList_in_setDecl = FollowSet::Of({RCURLY});
const FollowSet RCURLY_in_setDecl = kEnd;
const FollowSet setDeclItem_in_setDeclList = FollowSet::Of({kEOR, ID});
const FollowSet ID_in_setDeclItem = FollowSet::Of({COLON});
const FollowSet COLON_in_setDeclItem = kConst;
const FollowSet constExpr_in_setDeclItem = FollowSet::Of({COMMA});
const FollowSet COMMA_in_setDeclItem = kEnd;
const FollowSet RESERVE_TYPE_in_enumDecl = FollowSet::Of({ENUM});
const FollowSet ENUM_in_enumDecl = FollowSet::Of({ID});
const FollowSet ID_in_enumDecl = FollowSet::Of({LCURLY});
const FollowSet LCURLY_in_enumDecl = FollowSet::Of({ID});
const FollowSet enumDeclList_in_enumDecl = FollowSet::Of({RCURLY});
const FollowSet RCURLY_in_enumDecl = kEnd;
const FollowSet enumDeclItem_in_enumDeclList = FollowSet::Of({kEOR, ID});
const FollowSet ID_in_enumDeclItem = FollowSet::Of({TASSIGN});
const FollowSet TASSIGN_in_enumDeclItem = kConst;
const FollowSet constExpr_in_enumDeclItem = FollowSet::Of({COMMA});
const FollowSet COMMA_in_enumDeclItem = kEnd;
const FollowSet datType_in_declExpr = FollowSet::Of({DATA});
const FollowSet DATA_in_declExpr_plain = kEnd;
const FollowSet DATA_in_declExpr_array = FollowSet::Of({LBRACKET});
const FollowSet LBRACKET_in_declExpr = FollowSet::Of({DECIMAL_LITERAL, HEX_LITERAL, ID});
const FollowSet arrIndex_in_declExpr = FollowSet::Of({RBRACKET});
const FollowSet RBRACKET_in_declExpr = kEnd;
const FollowSet constExpr_in_arrIndex = kEnd;
const FollowSet ID_in_arrIndex = kEnd;

const FollowSet stmt_in_stmtList = Join({&kFirstStmt}, {kEOR});
const FollowSet SEMI_in_stmt_empty = kEnd;
const FollowSet expr_in_stmt = FollowSet::Of({SEMI});
const FollowSet SEMI_in_stmt_expr = kEnd;
const FollowSet TBREAK_in_stmt = FollowSet::Of({SEMI});
const FollowSet SEMI_in_stmt_break = kEnd;
const FollowSet rule_in_stmt = kEnd;
const FollowSet TWHILE_in_stmt_while = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_stmt_while = kFirstExpr;
const FollowSet expr_in_stmt_while = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_stmt_while = kFirstStmt;
const FollowSet stmt_in_stmt_while = kEnd;
const FollowSet TDO_in_stmt = kFirstStmt;
const FollowSet stmt_in_stmt_do = FollowSet::Of({TWHILE});
const FollowSet TWHILE_in_stmt_do = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_stmt_do = kFirstExpr;
const FollowSet expr_in_stmt_do = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_stmt_do = FollowSet::Of({SEMI});
const FollowSet SEMI_in_stmt_do = kEnd;
const FollowSet TFOR_in_stmt = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_stmt_for = kFirstExpr;
const FollowSet initExpr_in_stmt_for = FollowSet::Of({SEMI});
const FollowSet SEMI_afterInit_in_stmt_for = kFirstExpr;
const FollowSet testExpr_in_stmt_for = FollowSet::Of({SEMI});
const FollowSet SEMI_afterTest_in_stmt_for = kFirstExpr;
const FollowSet stepExpr_in_stmt_for = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_stmt_for = kFirstStmt;
const FollowSet stmt_in_stmt_for = kEnd;
const FollowSet TIF_in_ifStmt = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_ifStmt = kFirstExpr;
const FollowSet expr_in_ifStmt = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_ifStmt = kFirstStmt;
const FollowSet thenStmt_in_ifStmt_else = FollowSet::Of({TELSE});
const FollowSet TELSE_in_ifStmt = kFirstStmt;
const FollowSet elseStmt_in_ifStmt = kEnd;
const FollowSet thenStmt_in_ifStmt_plain = kEnd;
const FollowSet LCURLY_in_block = kFirstStmt;
const FollowSet stmtList_in_block = FollowSet::Of({RCURLY});
const FollowSet RCURLY_in_block = kEnd;
const FollowSet TSWITCH_in_switchStmt = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_switchStmt = kFirstExpr;
const FollowSet expr_in_switchStmt = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_switchStmt = kFirstStmt;
const FollowSet stmt_in_switchStmt = kEnd;
const FollowSet TCASE_in_caseStmt = kConst;
const FollowSet constExpr_in_caseStmt = FollowSet::Of({COLON});
const FollowSet COLON_in_caseStmt_case = kFirstStmt;
const FollowSet stmt_in_caseStmt_case = kEnd;
const FollowSet TDEFAULT_in_caseStmt = FollowSet::Of({COLON});
const FollowSet COLON_in_caseStmt_default = kFirstStmt;
const FollowSet stmt_in_caseStmt_default = kEnd;

const FollowSet ID_in_expr_assign = FollowSet::Of({TASSIGN});
const FollowSet TASSIGN_in_expr = kFirstExpr;
const FollowSet expr_in_expr = kEnd;
const FollowSet ID_in_expr_inc = FollowSet::Of({INC});
const FollowSet INC_in_expr_post = kEnd;
const FollowSet ID_in_expr_dec = FollowSet::Of({DEC});
const FollowSet DEC_in_expr_post = kEnd;
const FollowSet INC_in_expr_pre = FollowSet::Of({ID});
const FollowSet ID_in_expr_pre_inc = kEnd;
const FollowSet DEC_in_expr_pre = FollowSet::Of({ID});
const FollowSet ID_in_expr_pre_dec = kEnd;
const FollowSet declExpr_in_expr = kEnd;
const FollowSet orExpr_in_expr = kEnd;
const FollowSet andExpr_in_orExpr = FollowSet::Of({kEOR, OR});
const FollowSet OR_in_orExpr = kFirstNot;
const FollowSet equalityExpr_in_andExpr = FollowSet::Of({kEOR, AND});
const FollowSet AND_in_andExpr = kFirstNot;
const FollowSet comparisonExpr_in_equalityExpr = FollowSet::Of({kEOR, EQ, NE});
const FollowSet set_in_equalityExpr = kFirstNot;
const FollowSet logicExpr_in_comparisonExpr = FollowSet::Of({kEOR, GT, LT, LE, GE});
const FollowSet set_in_comparisonExpr = kFirstNot;
const FollowSet additiveExpr_in_logicExpr = FollowSet::Of({kEOR, BITXOR, BITOR, BITAND, SHR, SHL});
const FollowSet set_in_logicExpr = kFirstNot;
const FollowSet multiplicativeExpr_in_additiveExpr = FollowSet::Of({kEOR, PLUS, MINUS});
const FollowSet set_in_additiveExpr = kFirstNot;
const FollowSet notExpr_in_multiplicativeExpr = FollowSet::Of({kEOR, STAR, DIV, MOD});
const FollowSet set_in_multiplicativeExpr = kFirstNot;
const FollowSet NOT_in_notExpr = kFirstBitnot;
const FollowSet bitnotExpr_in_notExpr = kEnd;
const FollowSet BITNOT_in_bitnotExpr = kFirstNegation;
const FollowSet negationExpr_in_bitnotExpr = kEnd;
const FollowSet MINUS_in_negationExpr = kFirstPrimary;
const FollowSet primary_in_negationExpr = kEnd;
const FollowSet ID_in_primary = kEnd;
const FollowSet constExpr_in_primary = kEnd;
const FollowSet LPAREN_in_primary = kFirstExpr;
const FollowSet expr_in_primary = FollowSet::Of({RPAREN});
const FollowSet RPAREN_in_primary = kEnd;
const FollowSet call_in_primary = kEnd;
const FollowSet ID_in_call = FollowSet::Of({LPAREN});
const FollowSet LPAREN_in_call = Join({&kFirstExpr}, {RPAREN});
const FollowSet expr_in_call = FollowSet::Of({COMMA, RPAREN});
const FollowSet COMMA_in_call = kFirstExpr;
const FollowSet RPAREN_in_call = kEnd;

} // namespace bytrelle::ds::follow
