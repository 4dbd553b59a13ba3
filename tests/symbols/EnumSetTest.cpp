/*
 * Checks how enum and set definitions turn stored integers into names and back. Colour() and
 * Flags() build definitions with awkward items, such as a repeated value, bit numbers out of order
 * and two items on one bit, and most tests query one of these. An enum item stands for a whole
 * value, while a set item stands for one bit of it, so the two follow different lookup rules.
 * Engines with fixed seeds make the random draws repeatable.
 */
#include <gtest/gtest.h>

#include "symbols/EnumDefinition.h"
#include "symbols/SetDefinition.h"

namespace bytrelle {
namespace {

EnumDefinition Colour() {
    // Crimson repeats the value of Red, so a lookup by value and one by position give different
    // answers for it.
    return EnumDefinition("Colour", "uchar",
                          {{"Red", 1}, {"Green", 2}, {"Crimson", 1}, {"Blue", 4}});
}

TEST(EnumDef, FirstItemOfAValueWins) {
    const EnumDefinition colour = Colour();
    EXPECT_EQ(colour.ValueName(1), "Red");
    EXPECT_EQ(colour.IndexOfValue(1), 0);
    EXPECT_EQ(colour.ValueName(4), "Blue");
    // Positions count the repeated item too, which puts Blue at 3 and not at 2.
    EXPECT_EQ(colour.IndexOfValue(4), 3);
}

TEST(EnumDef, UnknownValueHasNoName) {
    const EnumDefinition colour = Colour();
    EXPECT_EQ(colour.ValueName(3), "");
    EXPECT_EQ(colour.IndexOfValue(3), -1);
}

TEST(EnumDef, ItemValueByOrdinal) {
    const EnumDefinition colour = Colour();
    // The argument is a position, not a value: position 2 is Crimson, whose value is 1. Four items
    // make 0 to 3 valid, and both neighbours of that range throw.
    EXPECT_EQ(colour.ItemValue(2), 1);
    EXPECT_THROW(colour.ItemValue(4), std::out_of_range);
    EXPECT_THROW(colour.ItemValue(-1), std::out_of_range);
}

TEST(EnumDef, DescriptorListsNamesInDeclarationOrder) {
    const EnumDefinition colour = Colour();
    EXPECT_EQ(colour.EnumDescriptor()->Name, "Colour");
    EXPECT_EQ(colour.EnumDescriptor()->Literals,
              (std::vector<std::string>{"Red", "Green", "Crimson", "Blue"}));
}

TEST(EnumDef, RandomValueIsAlwaysAnItemValue) {
    const EnumDefinition colour = Colour();
    RandomEngine engine(7);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = colour.RandomValue(engine);
        // 3 lies between the smallest and largest values but belongs to no item, so a draw from
        // the plain range would fail here.
        EXPECT_TRUE(v == 1 || v == 2 || v == 4) << v;
    }
}

struct ItemBitRow {
    const char* name;
    std::int32_t value;
    std::uint32_t bit;
};

void PrintTo(const ItemBitRow& row, std::ostream* os) { *os << row.name; }

class SetItemBitTest : public ::testing::TestWithParam<ItemBitRow> {};
TEST_P(SetItemBitTest, WrapsBitNumbers) {
    // The bit is the item's number minus one, wrapped to 32: 1 gives bit 0, 33 gives 32 and wraps
    // to bit 0, 0 gives -1 and wraps to bit 31, and -1 gives bit 30.
    const SetItem item{"x", GetParam().value};
    EXPECT_EQ(static_cast<std::uint32_t>(item.ItemBit()), GetParam().bit);
}
INSTANTIATE_TEST_SUITE_P(SetDef, SetItemBitTest,
                         ::testing::Values(ItemBitRow{"zero_is_bit_31", 0, 0x80000000u},
                                           ItemBitRow{"one_is_bit_0", 1, 0x1u},
                                           ItemBitRow{"thirty_two_is_bit_31", 32, 0x80000000u},
                                           ItemBitRow{"thirty_three_wraps_to_bit_0", 33, 0x1u},
                                           ItemBitRow{"minus_one_is_bit_30", -1, 0x40000000u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Declaration order differs from bit order on purpose.
SetDefinition Flags() {
    // As masks these are 0x2, 0x1, 0x80000000 and 0x1 again. Top uses bit 31 although the storage
    // type is only 16 bits wide.
    return SetDefinition("Flags", "ushort",
                         {{"Write", 2}, {"Read", 1}, {"Top", 32}, {"Again", 33}});
}

struct ValueTextRow {
    const char* name;
    // Unsigned, so that a row can write bit 31 directly; the test casts it to the signed type that
    // ValueText takes.
    std::uint32_t value;
    const char* text;
};

void PrintTo(const ValueTextRow& row, std::ostream* os) { *os << row.name; }

class SetValueTextTest : public ::testing::TestWithParam<ValueTextRow> {};
TEST_P(SetValueTextTest, ListsItemsInDeclarationOrder) {
    EXPECT_EQ(Flags().ValueText(static_cast<std::int32_t>(GetParam().value)), GetParam().text);
}
// Bits that belong to no item are left out of the text: in 0xF0000002 only bit 31 and bit 1 have
// items, which gives Top and Write. A bit shared by two items names both.
INSTANTIATE_TEST_SUITE_P(
    SetDef, SetValueTextTest,
    ::testing::Values(ValueTextRow{"zero", 0, "[]"}, ValueTextRow{"only_foreign_bits", 0x0C, "[]"},
                      ValueTextRow{"declaration_order", 0x3, "[Write,Read,Again]"},
                      ValueTextRow{"shared_bit_names_both", 0x1, "[Read,Again]"},
                      ValueTextRow{"bit_31", 0x80000000u, "[Top]"},
                      ValueTextRow{"foreign_bits_ignored", 0xF0000002u, "[Write,Top]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetDef, ValueFromNamesCombinesBits) {
    const SetDefinition flags = Flags();
    EXPECT_EQ(flags.ValueFromNames({}), 0);
    EXPECT_EQ(flags.ValueFromNames({"Read", "Write"}), 0x3);
    EXPECT_EQ(static_cast<std::uint32_t>(flags.ValueFromNames({"Top"})), 0x80000000u);
    // An unknown name adds no bit and raises no error.
    EXPECT_EQ(flags.ValueFromNames({"Nothing"}), 0);
}

TEST(SetDef, ItemsSharingABitDoNotCarry) {
    // Both names stand for bit 0, so the masks must be combined with OR. Adding them would give 2,
    // which is Write.
    EXPECT_EQ(Flags().ValueFromNames({"Read", "Again"}), 0x1);
}

TEST(SetDef, ValueNamesRoundTrip) {
    const SetDefinition flags = Flags();
    const std::vector<std::string> names = flags.ValueNames(0x2);
    EXPECT_EQ(names, (std::vector<std::string>{"Write"}));
    EXPECT_EQ(flags.ValueFromNames(names), 0x2);
}

TEST(SetDef, DescriptorsShareTheItemNames) {
    const SetDefinition flags = Flags();
    EXPECT_EQ(flags.SetDescriptor()->Name, "Flags");
    EXPECT_EQ(flags.SetDescriptor()->Elements, flags.EnumDescriptor());
    // Again keeps its own place in the list although it shares its bit with Read.
    EXPECT_EQ(flags.EnumDescriptor()->Literals,
              (std::vector<std::string>{"Write", "Read", "Top", "Again"}));
}

// With a single item the draw is 0 each time, so the item's own bit is never set.
TEST(SetDef, RandomValueOfOneItemIsZero) {
    const SetDefinition single("One", "uchar", {{"Only", 1}});
    RandomEngine engine(1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(single.RandomValue(engine), 0);
}

TEST(SetDef, RandomValueUsesOnlyItemBits) {
    const SetDefinition flags = Flags();
    RandomEngine engine(3);
    // 0x80000003 is the union of the masks of all four items. Any other bit in a draw fails, but
    // the test does not demand that each item turns up.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(flags.RandomValue(engine)) & ~0x80000003u, 0u);
}

TEST(RandomEngine, SameSeedSameDraws) {
    const EnumDefinition colour("C", "int", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    RandomEngine first(42);
    RandomEngine second(42);
    // Both engines advance by one draw per round, so a difference in any round shows that their
    // sequences have parted.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(colour.RandomValue(first), colour.RandomValue(second));
}

} // namespace
} // namespace bytrelle
