/*
 * Checks how an analysis stores script options, records a failure and looks up declared enums and
 * sets. A table of rows drives one parameterized test: each row runs its checks in order on a
 * fresh Analysis, and the failure left at the end is compared with the row's code and message. The
 * remaining tests cover the initial state, the storage of options, and the enum and set lookups
 * before and after Symbols() has been given the names.
 */
#include <gtest/gtest.h>

#include "symbols/Analysis.h"

namespace bytrelle {
namespace {

TEST(Analysis, StartsEmpty) {
    const Analysis analysis;
    EXPECT_EQ(analysis.Failure().Code, MessageCode::None);
    EXPECT_EQ(analysis.GetOption("endian"), "");
    EXPECT_FALSE(analysis.IsBigEndian());
}

TEST(Analysis, OptionsKeepTheLastValueAndSkipEmptyPairs) {
    Analysis analysis;
    analysis.SetOption("endian", "big");
    EXPECT_TRUE(analysis.IsBigEndian());
    analysis.SetOption("endian", "little");
    // An empty value does not clear the option, so "little" from the call before must still be
    // there below.
    analysis.SetOption("endian", "");
    analysis.SetOption("", "big");
    EXPECT_EQ(analysis.GetOption("endian"), "little");
    EXPECT_FALSE(analysis.IsBigEndian());
    EXPECT_EQ(analysis.Options().size(), 1u);
    // Option names are case-sensitive: "Endian" was never set, so it reads as empty just like an
    // unset option.
    EXPECT_EQ(analysis.GetOption("Endian"), "");
}

// Each row runs its checks in order; the last failing one is reported.
struct Check {
    // The value of what decides which members count: name and value for an option, size for an
    // array size. Rows fill the unused ones with "" or 0.
    enum { option, arraySize } what;
    const char* name;
    const char* value;
    std::int32_t size;
};

struct CheckRow {
    const char* name;
    std::vector<Check> checks;
    MessageCode code;
    const char* message;
};

// GoogleTest finds this through the namespace of CheckRow, so it has to stay beside the type.
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

class AnalysisCheckTest : public ::testing::TestWithParam<CheckRow> {};

TEST_P(AnalysisCheckTest, LastFailingCheckWins) {
    Analysis analysis;
    // A passing check must not clear an earlier failure: later_pass_keeps_error fails on "pad",
    // then passes size 5, and still ends with InvalidOption.
    for (const Check& check : GetParam().checks) {
        if (check.what == Check::option)
            analysis.CheckOption(check.name, check.value);
        else
            analysis.CheckArraySize(check.size);
    }
    EXPECT_EQ(analysis.Failure().Code, GetParam().code);
    EXPECT_EQ(analysis.Failure().Message, GetParam().message);
}

// The lambda makes each row's name part of its test name, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Analysis, AnalysisCheckTest,
    ::testing::Values(
        CheckRow{"valid_little", {{Check::option, "endian", "little", 0}}, MessageCode::None, ""},
        CheckRow{"valid_big", {{Check::option, "endian", "big", 0}}, MessageCode::None, ""},
        CheckRow{"unknown_option",
                 {{Check::option, "endian", "little", 0}, {Check::option, "align", "4", 0}},
                 MessageCode::InvalidOption,
                 "invalid option:align"},
        CheckRow{"option_name_case", {{Check::option, "Endian", "big", 0}}, MessageCode::InvalidOption,
                 "invalid option:Endian"},
        CheckRow{"endian_number", {{Check::option, "endian", "1", 0}}, MessageCode::InvalidEndian,
                 "Invalid endian value:1"},
        CheckRow{"endian_value_case", {{Check::option, "endian", "Big", 0}}, MessageCode::InvalidEndian,
                 "Invalid endian value:Big"},
        CheckRow{"array_size_zero", {{Check::arraySize, "", "", 0}}, MessageCode::ArraySizeTooLow,
                 "array index can not be lower than 1"},
        CheckRow{"array_size_one_is_fine", {{Check::arraySize, "", "", 1}}, MessageCode::None, ""},
        CheckRow{"endian_then_size",
                 {{Check::option, "endian", "x", 0}, {Check::arraySize, "", "", -3}},
                 MessageCode::ArraySizeTooLow,
                 "array index can not be lower than 1"},
        CheckRow{"size_then_endian",
                 {{Check::arraySize, "", "", 0}, {Check::option, "endian", "x", 0}},
                 MessageCode::InvalidEndian,
                 "Invalid endian value:x"},
        CheckRow{"later_pass_keeps_error",
                 {{Check::option, "pad", "1", 0}, {Check::arraySize, "", "", 5}},
                 MessageCode::InvalidOption,
                 "invalid option:pad"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Analysis, EnumAndSetWrappersOfUndeclaredNames) {
    const Analysis analysis;
    EXPECT_EQ(analysis.EnumValueName("E", 1), "");
    // Index 0 is also what a declared enum's first item gives, so the index alone does not show
    // that the enum is missing; the null descriptor does.
    EXPECT_EQ(analysis.EnumValueIndex("E", 1), 0);
    EXPECT_EQ(analysis.EnumItemValue("E", 0), 0);
    EXPECT_EQ(analysis.EnumDescriptor("E"), nullptr);
    EXPECT_EQ(analysis.SetValueText("S", 1), "");
    EXPECT_EQ(analysis.SetValueFromNames("S", {"a"}), 0);
    EXPECT_TRUE(analysis.SetValueToNames("S", 1).empty());
    EXPECT_EQ(analysis.SetDescriptor("S"), nullptr);
}

TEST(Analysis, EnumAndSetWrappersReachTheSymbols) {
    Analysis analysis;
    analysis.Symbols().AddEnum("E", "uchar", {{"a", 1}, {"b", 7}});
    analysis.Symbols().AddSet("S", "int", {{"x", 1}, {"y", 2}});
    EXPECT_EQ(analysis.EnumValueName("E", 7), "b");
    EXPECT_EQ(analysis.EnumValueIndex("E", 7), 1);
    EXPECT_EQ(analysis.EnumItemValue("E", 1), 7);
    // Set items are numbered from 1: x is bit 0 and y is bit 1, so 3 holds both and 2 holds y
    // alone.
    EXPECT_EQ(analysis.SetValueText("S", 3), "[x,y]");
    EXPECT_EQ(analysis.SetValueToNames("S", 2), (std::vector<std::string>{"y"}));
    EXPECT_EQ(analysis.SetValueFromNames("S", {"y", "x"}), 3);
}

} // namespace
} // namespace bytrelle
