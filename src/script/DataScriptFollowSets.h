#pragma once
// The token sets of the DataScript parser. A follow set belongs to a place in a rule where a
// token is matched with repair or a rule is called: the tokens that can come next inside that
// rule, plus kEOR when everything after the place may be absent. The set of an element in a
// rule is named <element>_in_<rule>; a label (initExpr_in_forStmt) or a suffix
// (thenStmt_in_ifStmt_else) tells apart places of one element whose sets differ. Tokens that a
// rule takes as its decision saw them are never repaired and have no set. The parser's tests
// derive every set here from the grammar.
#include "script/BitSet.h"
#include "script/DataScriptTokens.h"

#include <string_view>
#include <vector>

namespace bytrelle::ds::follow {

using FollowSet = BitSet;

// The tokens that can begin a statement, an expression, a constant and a data type.
extern const FollowSet firstOfStmt, firstOfExpr, constants, dataTypes;

// The binary operators of one level.
const FollowSet& OperatorsAt(OperatorLevel level);

// X(name, members), one row per follow set, by rule. Members: kEnd (kEOR alone), Of({types}),
// Join(set, {types}), or OperandFollow(level): what may follow an operand at a level, its
// operators or the end of the rule.
#define BYTRELLE_DS_FOLLOW_SETS(X)                                              \
    /* prog: optionList declList stmtList */                                    \
    X(optionList_in_prog, Join(firstOfStmt, {STRUCT}))                          \
    X(declList_in_prog, firstOfStmt)                                            \
    X(stmtList_in_prog, kEnd)                                                   \
    /* optionList: (OPTIONS LCURLY option* RCURLY SEMI)? */                     \
    X(LCURLY_in_optionList, Of({RCURLY, ID}))                                   \
    X(option_in_optionList, Of({RCURLY, ID}))                                   \
    X(RCURLY_in_optionList, Of({SEMI}))                                         \
    X(SEMI_in_optionList, kEnd)                                                 \
    /* option: ID TASSIGN optionVal SEMI */                                     \
    X(TASSIGN_in_option, Of({ID, DECIMAL_LITERAL, HEX_LITERAL}))                \
    X(optionVal_in_option, Of({SEMI}))                                          \
    X(SEMI_in_option, kEnd)                                                     \
    /* optionVal: ID | constExpr */                                             \
    X(constExpr_in_optionVal, kEnd)                                             \
    /* declList: (decl SEMI)* */                                                \
    X(decl_in_declList, Of({SEMI}))                                             \
    X(SEMI_in_declList, Of({kEOR, ID, STRUCT, RESERVE_TYPE}))                   \
    /* decl: STRUCT ID LCURLY typeDeclList RCURLY | typeDecl | setDecl | enumDecl */ \
    X(ID_in_decl, Of({LCURLY}))                                                 \
    X(LCURLY_in_decl, Of({ID, RESERVE_TYPE}))                                   \
    X(typeDeclList_in_decl, Of({RCURLY}))                                       \
    X(RCURLY_in_decl, kEnd)                                                     \
    X(typeDecl_in_decl, kEnd)                                                   \
    X(setDecl_in_decl, kEnd)                                                    \
    X(enumDecl_in_decl, kEnd)                                                   \
    /* typeDeclList: (typeDecl SEMI)+ */                                        \
    X(typeDecl_in_typeDeclList, Of({SEMI}))                                     \
    X(SEMI_in_typeDeclList, Of({kEOR, ID, RESERVE_TYPE}))                       \
    /* typeDecl: datType ID | datType ID LBRACKET constExpr RBRACKET */         \
    X(datType_in_typeDecl, Of({ID}))                                            \
    X(constExpr_in_typeDecl, Of({RBRACKET}))                                    \
    X(RBRACKET_in_typeDecl, kEnd)                                               \
    /* setDecl: RESERVE_TYPE TSET ID LCURLY setDeclList RCURLY */               \
    X(ID_in_setDecl, Of({LCURLY}))                                              \
    X(LCURLY_in_setDecl, Of({ID}))                                              \
    X(setDeclList_in_setDecl, Of({RCURLY}))                                     \
    X(RCURLY_in_setDecl, kEnd)                                                  \
    /* setDeclList: setDeclItem+ */                                             \
    X(setDeclItem_in_setDeclList, Of({kEOR, ID}))                               \
    /* setDeclItem: ID COLON constExpr COMMA */                                 \
    X(COLON_in_setDeclItem, constants)                                          \
    X(constExpr_in_setDeclItem, Of({COMMA}))                                    \
    X(COMMA_in_setDeclItem, kEnd)                                               \
    /* enumDecl: RESERVE_TYPE ENUM ID LCURLY enumDeclList RCURLY */             \
    X(ID_in_enumDecl, Of({LCURLY}))                                             \
    X(LCURLY_in_enumDecl, Of({ID}))                                             \
    X(enumDeclList_in_enumDecl, Of({RCURLY}))                                   \
    X(RCURLY_in_enumDecl, kEnd)                                                 \
    /* enumDeclList: enumDeclItem+ */                                           \
    X(enumDeclItem_in_enumDeclList, Of({kEOR, ID}))                             \
    /* enumDeclItem: ID TASSIGN constExpr COMMA */                              \
    X(TASSIGN_in_enumDeclItem, constants)                                       \
    X(constExpr_in_enumDeclItem, Of({COMMA}))                                   \
    X(COMMA_in_enumDeclItem, kEnd)                                              \
    /* constExpr: DECIMAL_LITERAL | HEX_LITERAL, matched as one set */          \
    X(set_in_constExpr, kEnd)                                                   \
    /* declExpr: datType DATA | datType DATA LBRACKET arrIndex RBRACKET */      \
    X(datType_in_declExpr, Of({DATA}))                                          \
    X(arrIndex_in_declExpr, Of({RBRACKET}))                                     \
    X(RBRACKET_in_declExpr, kEnd)                                               \
    /* arrIndex: constExpr | ID */                                              \
    X(constExpr_in_arrIndex, kEnd)                                              \
    /* stmtList: stmt+ */                                                       \
    X(stmt_in_stmtList, Join(firstOfStmt, {kEOR}))                              \
    /* stmt: SEMI | expr SEMI | TBREAK SEMI | ifStmt | block | ... | forStmt */ \
    X(expr_in_stmt, Of({SEMI}))                                                 \
    X(SEMI_in_stmt, kEnd)                                                       \
    X(rule_in_stmt, kEnd)                                                       \
    /* whileStmt: TWHILE LPAREN expr RPAREN stmt */                             \
    X(LPAREN_in_whileStmt, firstOfExpr)                                         \
    X(expr_in_whileStmt, Of({RPAREN}))                                          \
    X(RPAREN_in_whileStmt, firstOfStmt)                                         \
    X(stmt_in_whileStmt, kEnd)                                                  \
    /* doStmt: TDO stmt TWHILE LPAREN expr RPAREN SEMI */                       \
    X(stmt_in_doStmt, Of({TWHILE}))                                             \
    X(TWHILE_in_doStmt, Of({LPAREN}))                                           \
    X(LPAREN_in_doStmt, firstOfExpr)                                            \
    X(expr_in_doStmt, Of({RPAREN}))                                             \
    X(RPAREN_in_doStmt, Of({SEMI}))                                             \
    X(SEMI_in_doStmt, kEnd)                                                     \
    /* forStmt: TFOR LPAREN initExpr=expr SEMI testExpr=expr SEMI stepExpr=expr RPAREN stmt */ \
    X(LPAREN_in_forStmt, firstOfExpr)                                           \
    X(initExpr_in_forStmt, Of({SEMI}))                                          \
    X(SEMI_in_forStmt, firstOfExpr)                                             \
    X(testExpr_in_forStmt, Of({SEMI}))                                          \
    X(stepExpr_in_forStmt, Of({RPAREN}))                                        \
    X(RPAREN_in_forStmt, firstOfStmt)                                           \
    X(stmt_in_forStmt, kEnd)                                                    \
    /* ifStmt: TIF LPAREN expr RPAREN thenStmt=stmt TELSE elseStmt=stmt         \
             | TIF LPAREN expr RPAREN thenStmt=stmt */                          \
    X(LPAREN_in_ifStmt, firstOfExpr)                                            \
    X(expr_in_ifStmt, Of({RPAREN}))                                             \
    X(RPAREN_in_ifStmt, firstOfStmt)                                            \
    X(thenStmt_in_ifStmt_else, Of({TELSE}))                                     \
    X(TELSE_in_ifStmt, firstOfStmt)                                             \
    X(elseStmt_in_ifStmt, kEnd)                                                 \
    X(thenStmt_in_ifStmt_plain, kEnd)                                           \
    /* block: LCURLY stmtList RCURLY */                                         \
    X(stmtList_in_block, Of({RCURLY}))                                          \
    X(RCURLY_in_block, kEnd)                                                    \
    /* switchStmt: TSWITCH LPAREN expr RPAREN stmt */                           \
    X(LPAREN_in_switchStmt, firstOfExpr)                                        \
    X(expr_in_switchStmt, Of({RPAREN}))                                         \
    X(RPAREN_in_switchStmt, firstOfStmt)                                        \
    X(stmt_in_switchStmt, kEnd)                                                 \
    /* caseStmt: TCASE constExpr COLON stmt | TDEFAULT COLON stmt */            \
    X(constExpr_in_caseStmt, Of({COLON}))                                       \
    X(COLON_in_caseStmt, firstOfStmt)                                           \
    X(stmt_in_caseStmt, kEnd)                                                   \
    /* expr: ID TASSIGN expr | ID INC | ID DEC | INC ID | DEC ID | declExpr | orExpr */ \
    X(expr_in_expr, kEnd)                                                       \
    X(ID_in_expr, kEnd)                                                         \
    X(declExpr_in_expr, kEnd)                                                   \
    X(orExpr_in_expr, kEnd)                                                     \
    /* orExpr to multiplicativeExpr: operand (operator operand)* */             \
    X(andExpr_in_orExpr, OperandFollow(OperatorLevel::Or))                      \
    X(equalityExpr_in_andExpr, OperandFollow(OperatorLevel::And))               \
    X(comparisonExpr_in_equalityExpr, OperandFollow(OperatorLevel::Equality))   \
    X(logicExpr_in_comparisonExpr, OperandFollow(OperatorLevel::Comparison))    \
    X(additiveExpr_in_logicExpr, OperandFollow(OperatorLevel::Logic))           \
    X(multiplicativeExpr_in_additiveExpr, OperandFollow(OperatorLevel::Additive)) \
    X(notExpr_in_multiplicativeExpr, OperandFollow(OperatorLevel::Multiplicative)) \
    /* notExpr: NOT? bitnotExpr; bitnotExpr: BITNOT? negationExpr;              \
       negationExpr: MINUS? primary */                                          \
    X(bitnotExpr_in_notExpr, kEnd)                                              \
    X(negationExpr_in_bitnotExpr, kEnd)                                         \
    X(primary_in_negationExpr, kEnd)                                            \
    /* primary: call | ID | constExpr | LPAREN expr RPAREN */                   \
    X(call_in_primary, kEnd)                                                    \
    X(constExpr_in_primary, kEnd)                                               \
    X(expr_in_primary, Of({RPAREN}))                                            \
    X(RPAREN_in_primary, kEnd)                                                  \
    /* call: ID LPAREN (expr (COMMA expr)*)? RPAREN */                          \
    X(expr_in_call, Of({COMMA, RPAREN}))                                        \
    X(RPAREN_in_call, kEnd)

#define BYTRELLE_DS_DECLARE_FOLLOW_SET(name, members) extern const FollowSet name;
BYTRELLE_DS_FOLLOW_SETS(BYTRELLE_DS_DECLARE_FOLLOW_SET)
#undef BYTRELLE_DS_DECLARE_FOLLOW_SET

// Every follow set by name, in the table's order.
struct NamedFollowSet {
    std::string_view name;
    const FollowSet* set;
};
const std::vector<NamedFollowSet>& AllFollowSets();

} // namespace bytrelle::ds::follow
