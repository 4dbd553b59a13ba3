/*
 * Builds constant sets of token types at program start and lists the named ones in a table. Binary
 * operators are grouped by level, a few sets are written out, and the rest come from one macro
 * list expanded twice, first to define the sets and then to pair names with addresses. Order
 * matters: objects in one source file are initialised from top to bottom, so a set must stand
 * below those it is built from.
 */
#include "script/DataScriptFollowSets.h"

#include "script/RecognizerConstants.h"

#include <array>

namespace bytrelle::ds::follow {
namespace {

FollowSet Of(std::initializer_list<int> members) { return FollowSet::Of(members); }

FollowSet Join(const FollowSet& set, std::initializer_list<int> more) {
    FollowSet s = Of(more);
    s.OrInPlace(&set);
    return s;
}

const FollowSet kEnd = Of({kEOR});

// Multiplicative has to stay the highest level, because an operator with a level above it would
// make at throw during start-up.
constexpr size_t kLevels = static_cast<size_t>(OperatorLevel::Multiplicative) + 1;

std::array<FollowSet, kLevels> OperatorSets() {
    std::array<FollowSet, kLevels> sets;
    for (int type = kFirstTokenType; type < kTokenTypeCount; ++type)
        if (IsBinaryOperatorType(type)) sets.at(static_cast<size_t>(LevelOf(type))).Add(type);
    return sets;
}

const std::array<FollowSet, kLevels> kOperators = OperatorSets();

FollowSet OperandFollow(OperatorLevel level) { return Join(OperatorsAt(level), {kEOR}); }

} // namespace

const FollowSet& OperatorsAt(OperatorLevel level) {
    return kOperators.at(static_cast<size_t>(level));
}

// Holds all of firstOfExpr too, written out again, so a token that can open an expression has to
// go into both lists.
const FollowSet firstOfStmt = Of({LCURLY, SEMI, ID, RESERVE_TYPE, TBREAK, TWHILE, TDO, TFOR,
                                  TSWITCH, TIF, TCASE, TDEFAULT, LPAREN, DECIMAL_LITERAL,
                                  HEX_LITERAL, INC, DEC, MINUS, NOT, BITNOT});
const FollowSet firstOfExpr = Of({ID, INC, DEC, RESERVE_TYPE, LPAREN, DECIMAL_LITERAL,
                                  HEX_LITERAL, MINUS, NOT, BITNOT});
const FollowSet constants = Of({DECIMAL_LITERAL, HEX_LITERAL});
const FollowSet dataTypes = Of({ID, RESERVE_TYPE});

#define BYTRELLE_DS_DEFINE_FOLLOW_SET(name, members) const FollowSet name = members;
BYTRELLE_DS_FOLLOW_SETS(BYTRELLE_DS_DEFINE_FOLLOW_SET)
#undef BYTRELLE_DS_DEFINE_FOLLOW_SET

const std::vector<NamedFollowSet>& AllFollowSets() {
// The members argument is ignored here; name alone is used, once as text and once for the address.
#define BYTRELLE_DS_NAME_FOLLOW_SET(name, members) {#name, &name},
    static const std::vector<NamedFollowSet> all = {
        BYTRELLE_DS_FOLLOW_SETS(BYTRELLE_DS_NAME_FOLLOW_SET)};
#undef BYTRELLE_DS_NAME_FOLLOW_SET
    return all;
}

} // namespace bytrelle::ds::follow
