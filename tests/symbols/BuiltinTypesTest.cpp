#include <gtest/gtest.h>

#include "symbols/BuiltinTypes.h"

namespace bytrelle {
namespace {

struct FamilyRow {
    const char* typeName;
    bool isChar, isShort, isInt, isUnsigned;
    int size;
};

class FamilyTest : public ::testing::TestWithParam<FamilyRow> {};

TEST_P(FamilyTest, AnswersEachFamilyExactly) {
    const FamilyRow& row = GetParam();
    EXPECT_EQ(IsCharType(row.typeName), row.isChar);
    EXPECT_EQ(IsShortType(row.typeName), row.isShort);
    EXPECT_EQ(IsIntType(row.typeName), row.isInt);
    EXPECT_EQ(IsUnsignedType(row.typeName), row.isUnsigned);
    EXPECT_EQ(BuiltinTypeSize(row.typeName), row.size);
}

INSTANTIATE_TEST_SUITE_P(BuiltinTypes, FamilyTest,
                         ::testing::Values(FamilyRow{"char", true, false, false, false, 1},
                                           FamilyRow{"uchar", true, false, false, true, 1},
                                           FamilyRow{"short", false, true, false, false, 2},
                                           FamilyRow{"ushort", false, true, false, true, 2},
                                           FamilyRow{"int", false, false, true, false, 4},
                                           FamilyRow{"uint", false, false, true, true, 4},
                                           // letter case makes a user type name
                                           FamilyRow{"Int", false, false, false, false, 0},
                                           FamilyRow{"UINT", false, false, false, false, 0},
                                           FamilyRow{"Char", false, false, false, false, 0},
                                           FamilyRow{"", false, false, false, false, 0},
                                           FamilyRow{"int ", false, false, false, false, 0}));

} // namespace
} // namespace bytrelle
