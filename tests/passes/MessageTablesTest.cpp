// The message tables of the layers: every code stands in one table only, in its layer's
// hundred, with a text; and the formats are filled in order.
#include "base/MessageFormat.h"
#include "passes/PassMessages.h"
#include "script/ScriptMessages.h"
#include "symbols/Messages.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

namespace bytrelle {
namespace {

// The three tables share one set of seen codes, so a code repeated in another layer's table is
// caught as well as one repeated within its own.
TEST(MessageTables, EveryCodeHasOneTextInItsLayersHundred) {
    struct Layer {
        std::span<const MessageEntry<MessageCode>> table;
        int hundred;
    };
    const Layer layers[] = {{kScriptMessages, 1}, {kSymbolMessages, 2}, {kPassMessages, 3}};
    std::set<MessageCode> seen;
    for (const Layer& layer : layers) {
        for (const MessageEntry<MessageCode>& entry : layer.table) {
            const int number = static_cast<int>(entry.code);
            // Integer division drops the last two digits, so a code numbered 205 gives 2 and
            // belongs in the symbol table.
            EXPECT_EQ(number / 100, layer.hundred) << number;
            EXPECT_TRUE(seen.insert(entry.code).second) << number << " stands in two rows";
            // One code may have an empty format; a row for another code with no text fails.
            const bool mayBeEmpty = entry.code == MessageCode::UnknownRecognitionError;
            EXPECT_TRUE(mayBeEmpty || !entry.format.empty()) << number;
        }
    }
}

TEST(MessageFormat, FillsTheMarksInOrder) {
    struct Case {
        const char* name;
        std::string_view format;
        std::initializer_list<std::string_view> arguments;
        const char* text;
    };
    // Arguments fill the %s and %d marks from left to right. Text put in by an argument is not
    // scanned again, a mark with no argument left stays as written, and an argument with no mark
    // is dropped. A percent sign that starts no mark is kept, also as the last character.
    const Case cases[] = {
        {"no_mark", "Division by zero", {"x"}, "Division by zero"},
        {"one_mark", "invalid option:%s", {"align"}, "invalid option:align"},
        {"two_marks", "'%s' is out of range for %s", {"300", "uchar"}, "'300' is out of range for uchar"},
        {"number_mark", "Out of memory after %d fields", {"12"}, "Out of memory after 12 fields"},
        {"marks_beyond_the_arguments", "%s and %s", {"a"}, "a and %s"},
        {"argument_holding_a_mark", "mismatched input %s expecting %s", {"%s", "EOF"},
         "mismatched input %s expecting EOF"},
        {"other_percent_kept", "100% of %s", {"it"}, "100% of it"},
        {"mark_at_the_end", "can not find type name%s", {"S2"}, "can not find type nameS2"},
        {"lone_percent_at_the_end", "%s%", {"a"}, "a%"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, c.arguments), c.text) << c.name;
}

} // namespace
} // namespace bytrelle
