/*
 * Fixes the rules of SymbolTable for declaring a name twice, looking up an unknown one and using
 * an empty one. Variables keep their first declaration and report the second through the notice
 * writer, while structs, enums and sets are replaced silently. Each test gets a fresh table whose
 * notices are collected in a vector, so a test can also show that nothing was reported.
 */
#include <gtest/gtest.h>

#include "symbols/SymbolTable.h"

namespace bytrelle {
namespace {

class SymbolTableTest : public ::testing::Test {
protected:
    // Declared before the table so that it is destroyed after it: the table's writer holds a
    // reference to this fixture and appends here.
    std::vector<std::string> notices;
    SymbolTable table;
    void SetUp() override {
        table.SetNoticeWriter([this](const std::string& line) { notices.push_back(line); });
    }
};

TEST_F(SymbolTableTest, DuplicateVariableKeepsTheFirstAndSaysSo) {
    table.AddVariable(TypedDeclaration("n", 1, "int"));
    table.SetVariableValue("n", 5);
    // Differs in type and count from the first declaration, and comes after a write, so the checks
    // below show that neither the type nor the value 5 is reset.
    table.AddVariable(TypedDeclaration("n", 3, "uchar"));

    // ASSERT rather than EXPECT, since the next line dereferences the result.
    ASSERT_NE(table.FindVariable("n"), nullptr);
    EXPECT_EQ(table.FindVariable("n")->TypeName, "int");
    EXPECT_EQ(table.GetVariableValue("n"), 5);
    EXPECT_EQ(notices, std::vector<std::string>{"Variable n already declared!"});
}

TEST_F(SymbolTableTest, NewVariableStartsAtZero) {
    table.AddVariable(TypedDeclaration("len", 4, "uint"));
    const ScriptVariable* len = table.FindVariable("len");
    ASSERT_NE(len, nullptr);
    EXPECT_EQ(len->Value, 0);
    EXPECT_EQ(len->Count, 4);
}

TEST_F(SymbolTableTest, UndeclaredVariableReadsMinusOneAndIgnoresWrites) {
    // The write must not create the variable: a later read still gives -1, and the lookup still
    // finds nothing. -1 is thus also what a declared variable holding -1 would read as;
    // FindVariable tells the two apart.
    table.SetVariableValue("ghost", 9);
    EXPECT_EQ(table.GetVariableValue("ghost"), -1);
    EXPECT_EQ(table.FindVariable("ghost"), nullptr);
}

TEST_F(SymbolTableTest, NamesAreCaseSensitive) {
    table.AddVariable(TypedDeclaration("n", 1, "int"));
    table.AddVariable(TypedDeclaration("N", 1, "int"));
    table.SetVariableValue("N", 2);
    EXPECT_EQ(table.GetVariableValue("n"), 0);
    EXPECT_EQ(table.GetVariableValue("N"), 2);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SymbolTableTest, RedeclaredStructReplacesTheEarlierOne) {
    table.AddStruct("Header", {TypedDeclaration("$a", 1, "int")});
    table.AddStruct("Header",
                    {TypedDeclaration("$b", 2, "uchar"), TypedDeclaration("$c", 1, "short")});
    const StructDefinition* header = table.FindStruct("Header");
    ASSERT_NE(header, nullptr);
    // Two members, not three: the new list replaces the old one and is not appended to it.
    ASSERT_EQ(header->Members.size(), 2u);
    EXPECT_EQ(header->Members[0].Name, "$b");
    EXPECT_TRUE(notices.empty());
}

TEST_F(SymbolTableTest, RedeclaredEnumAndSetReplaceTheEarlierOnes) {
    table.AddEnum("E", "int", {{"a", 1}});
    table.AddEnum("E", "uchar", {{"b", 2}});
    table.AddSet("S", "int", {{"x", 1}});
    table.AddSet("S", "short", {{"y", 2}});
    EXPECT_EQ(table.FindEnum("E")->BaseType(), "uchar");
    EXPECT_EQ(table.FindEnum("E")->ValueName(2), "b");
    // Both sets give the value 1 to their only member; 2 turns into [y] only if the second
    // definition is in force.
    EXPECT_EQ(table.FindSet("S")->ValueText(2), "[y]");
}

TEST_F(SymbolTableTest, NameSpacesAreSeparate) {
    table.AddStruct("T", {});
    table.AddEnum("T", "int", {{"a", 1}});
    table.AddSet("T", "int", {{"b", 1}});
    table.AddVariable(TypedDeclaration("T", 1, "int"));
    EXPECT_NE(table.FindStruct("T"), nullptr);
    EXPECT_NE(table.FindEnum("T"), nullptr);
    EXPECT_NE(table.FindSet("T"), nullptr);
    EXPECT_NE(table.FindVariable("T"), nullptr);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SymbolTableTest, EmptyNamesAreNotStored) {
    table.AddStruct("", {});
    table.AddEnum("", "int", {});
    table.AddVariable(TypedDeclaration("", 1, "int"));
    EXPECT_EQ(table.FindStruct(""), nullptr);
    EXPECT_EQ(table.FindEnum(""), nullptr);
    EXPECT_EQ(table.FindVariable(""), nullptr);
}

TEST_F(SymbolTableTest, DescriptorOutlivesItsReplacedDefinition) {
    table.AddEnum("E", "int", {{"first", 1}});
    // Taken before E is replaced and read afterwards, so a descriptor must not depend on the table
    // still holding the definition it came from.
    const auto descriptor = table.FindEnum("E")->EnumDescriptor();
    table.AddEnum("E", "int", {{"second", 1}});
    EXPECT_EQ(descriptor->Literals, (std::vector<std::string>{"first"}));
}

} // namespace
} // namespace bytrelle
