// Find Next and Replace as the data editor runs them on a hex document: where they start, what
// they select or change, the messages, and a scan that reports progress and can be cancelled.
#include "HexTestSupport.h"
#include "hex/DataSearch.h"
#include "hex/HexDocument.h"
#include "hex/HexMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bytrelle::test {
namespace {

using namespace std::string_literals;

// The pattern comes with its length, so one that consists of a NUL byte is not cut short.
FindDataOptions FindBytes(std::string_view pattern, bool ignoreCase = false) {
    FindDataOptions options;
    options.Data = B(pattern);
    options.IgnoreCase = ignoreCase;
    return options;
}

// The message of the search's failure; empty when it went through.
template <typename Fn> std::string Failure(Fn&& fn) {
    // Only DataSearchError becomes a text. Any other exception passes through and fails the test,
    // so it cannot be mistaken for "No match found.".
    try {
        fn();
    } catch (const DataSearchError& e) {
        return e.what();
    }
    return {};
}

struct FindCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::string data;
    // Both are byte offsets, and selectionEnd is the last byte selected, not the one behind it. It
    // may lie before the caret; -1 means no selection.
    int64_t caret, selectionEnd; // the selection before the search
    std::string pattern;
    bool ignoreCase;
    int64_t start, end; // the match selected; -1: "No match found." and nothing moves
};

class DataSearchFind : public testing::TestWithParam<FindCase> {};

TEST_P(DataSearchFind, SelectsTheMatchWithTheCaretOnItsLastByte) {
    const FindCase& c = GetParam();
    HexDocument doc;
    doc.LoadBytes(B(c.data));
    // The start is set before the end and takes the caret with it, which is why a failed search is
    // expected to leave the caret at c.caret.
    doc.SetSelectionStart(c.caret);
    doc.SetSelectionEnd(c.selectionEnd);
    const std::string failure = Failure([&] { FindNextInDocument(doc, FindBytes(c.pattern, c.ignoreCase)); });
    if (c.start < 0) {
        EXPECT_EQ(failure, hexmsg::kNoMatchFound);
        EXPECT_EQ(doc.CaretOffset(), c.caret);
        // The selection's end is the larger of the two offsets; with selectionEnd at -1 it is the
        // caret itself.
        EXPECT_EQ(doc.SelectionEnd(), std::max(c.caret, c.selectionEnd));
        return;
    }
    EXPECT_EQ(failure, "");
    EXPECT_EQ(doc.SelectionStart(), c.start);
    EXPECT_EQ(doc.SelectionEnd(), c.end);
    EXPECT_EQ(doc.CaretOffset(), c.end);
}

// The search starts on the caret's byte, so with 0 to 2 selected in "ababa" it finds the
// overlapping match at 2 to 4. A selected single byte would then be found again for ever, so a
// one-byte pattern starts one further: from 1 it finds 2, and from 2 it finds nothing, as the
// search does not wrap round to the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSearchFind,
    testing::Values(FindCase{"FromTheCaret", "abcabc", 1, -1, "abc", false, 3, 5},
                    FindCase{"AtTheCaret", "abcabc", 3, -1, "abc", false, 3, 5},
                    FindCase{"OneByteOnAOneByteSelectionStepsPastIt", "\0\0\0"s, 1, 1, "\0"s, false, 2, 2},
                    FindCase{"OneByteWithoutSelectionStaysAtTheCaret", "\0\0\0"s, 1, -1, "\0"s, false, 1, 1},
                    FindCase{"OverlappingTheLastMatchFromItsLastByte", "ababa", 2, 0, "aba", false, 2, 4},
                    FindCase{"IgnoringCase", "zz hI", 0, -1, "Hi", true, 3, 4},
                    FindCase{"CaseKept", "zz hI", 0, -1, "Hi", false, -1, -1},
                    FindCase{"LastOneByteMatchAlreadySelected", "\0\0\0"s, 2, 2, "\0"s, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataSearch, NothingToFindDoesNothing) {
    HexDocument doc;
    doc.LoadBytes(B("abc"));
    doc.SetCaretOffset(1);
    // An empty pattern returns without an error here, whereas replacing with an empty pattern
    // reports that no match was found.
    EXPECT_EQ(Failure([&] { FindNextInDocument(doc, FindDataOptions{}); }), "");
    EXPECT_EQ(doc.CaretOffset(), 1);
    EXPECT_EQ(doc.SelectionCount(), 0u);
}

struct ReplaceCase {
    const char* name;
    std::vector<uint8_t> data;
    int64_t caret;
    std::vector<uint8_t> pattern, replacement;
    bool all;
    // Because empty means failure, a replacement that would leave no bytes at all cannot be
    // expressed as a case.
    std::vector<uint8_t> expected; // empty: "No match found." and the bytes stay
    // Not looked at when expected is empty; such cases just put 0.
    int64_t caretAfter;
};

class DataSearchReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(DataSearchReplace, ChangesTheMatchesAsOneStep) {
    const ReplaceCase& c = GetParam();
    HexDocument doc;
    doc.LoadBytes(c.data);
    doc.SetCaretOffset(c.caret);
    ReplaceDataOptions options;
    options.FindData = c.pattern;
    options.ReplaceData = c.replacement;
    options.ReplaceAll = c.all;
    // Set inside the lambda, so it stays 0 when the replacement throws.
    uint64_t count = 0;
    const std::string failure = Failure([&] { count = ReplaceInDocument(doc, options); });
    if (c.expected.empty()) {
        EXPECT_EQ(failure, hexmsg::kNoMatchFound);
        EXPECT_EQ(ReadAll(doc.Bytes()), c.data);
        EXPECT_FALSE(doc.CanUndo());
        return;
    }
    EXPECT_EQ(failure, "");
    EXPECT_GT(count, 0u);
    EXPECT_EQ(ReadAll(doc.Bytes()), c.expected);
    EXPECT_EQ(doc.CaretOffset(), c.caretAfter);
    EXPECT_EQ(doc.SelectionCount(), 0u);
    // A single undo must bring back all matches, and nothing may be left to undo after it: loading
    // the bytes is not a step of its own.
    doc.Undo();
    EXPECT_EQ(ReadAll(doc.Bytes()), c.data);
    EXPECT_FALSE(doc.CanUndo());
}

// In LongerReplacementResumesBehindIt the matches at 0 and 1 each become two bytes, giving four.
// Searching the inserted bytes again would find "x" without end. The second replacement then
// starts at offset 2, where the caret is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSearchReplace,
    testing::Values(ReplaceCase{"AllByNothingDeletesEveryMatch", {0, 1, 0}, 0, {0}, {}, true, {1}, 0},
                    ReplaceCase{"AllStartsAtZeroWhateverTheCaret", {0, 1, 0}, 2, {0}, {0xFF}, true, {0xFF, 1, 0xFF}, 2},
                    ReplaceCase{"OneStartsAtTheCaret", {0, 1, 0}, 1, {0}, {0xAB}, false, {0, 1, 0xAB}, 2},
                    ReplaceCase{"LongerReplacementResumesBehindIt", B("xx"), 0, B("x"), B("xx"), true, B("xxxx"), 2},
                    ReplaceCase{"NothingBehindTheCaret", {0, 1, 0, 1}, 3, {0}, {}, false, {}, 0},
                    ReplaceCase{"NothingToFind", {0, 1}, 0, {}, {2}, true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry that looks like hex digits is searched as the bytes they spell, unless the user says
// it is text.
TEST(DataSearch, HexLookingEntries) {
    // Digits of either case and spaces between or around them count as hex; a comma, a tab or
    // another letter does not, and neither does an entry without a digit.
    const std::pair<const char*, bool> cases[] = {
        {" 0A 0b ", true}, {"0A,0B", false}, {"0A\t0B", false}, {"   ", false}, {"", false}, {"0G", false}};
    for (const auto& [text, hexLooking] : cases)
        EXPECT_EQ(IsHexLooking(text), hexLooking) << '"' << text << '"';
}

TEST(DataSearch, ReplacementsAreCountedInTheirMessage) {
    EXPECT_EQ(ReplacementsText(2), "2 replacemets.");
}

// Several scanner chunks of bytes that do not hold the pattern but at the very end.
HexDocument LargeDocument() {
    // 9 MiB, enough for Scan to report progress more than once. The pattern overwrites the last
    // six bytes, so the size stays the same, and no 'x' occurs in it.
    std::vector<uint8_t> data(9u << 20, 'x');
    std::copy_n("needle", 6, data.end() - 6);
    HexDocument doc;
    doc.LoadBytes(std::move(data));
    return doc;
}

TEST(DataSearch, ScanReportsRisingOffsetsAndStopsWhenCancelled) {
    HexDocument doc = LargeDocument();
    FindNextSearch search(doc, FindBytes("needle"));
    std::vector<uint64_t> reached;
    // Returning false lets the scan go on, true cancels it. Scan returns true when it ran to its
    // end.
    EXPECT_TRUE(search.Scan([&](uint64_t at) {
        reached.push_back(at);
        return false;
    }));
    // Must be an ASSERT: front() and back() below need a filled vector, and a single report would
    // make the order check meaningless.
    ASSERT_GE(reached.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reached.begin(), reached.end()));
    EXPECT_GT(reached.front(), search.From());
    EXPECT_LT(reached.back(), search.End());
    // Scan only looks; the selection in the document moves here.
    search.Apply(doc);
    EXPECT_EQ(doc.SelectionStart(), static_cast<int64_t>(doc.DataSize() - 6));

    // Apply left the caret on the last byte of the document. A search made from there would have
    // almost nothing to scan and no progress to report, so the caret goes back before the next
    // search is constructed.
    doc.SetCaretOffset(0);
    FindNextSearch cancelled(doc, FindBytes("needle"));
    int calls = 0;
    EXPECT_FALSE(cancelled.Scan([&](uint64_t) { return ++calls == 1; }));
    // After the callback asks to stop it is not called again.
    EXPECT_EQ(calls, 1);
}

TEST(DataSearch, CancelledReplaceAllChangesNothing) {
    HexDocument doc = LargeDocument();
    ReplaceDataOptions options;
    options.FindData = B("needle");
    options.ReplaceData = B("pin");
    options.ReplaceAll = true;
    // The same object is scanned twice: a cancelled scan leaves it usable, and the second scan
    // starts afresh and finds the one match.
    ReplaceSearch search(doc, options);
    EXPECT_FALSE(search.Scan([](uint64_t) { return true; }));
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    // Run to the end, it is one step.
    EXPECT_TRUE(search.Scan());
    EXPECT_EQ(search.Apply(doc), 1u);
    // Six bytes became three, so the replacement is the last three bytes of the shortened
    // document.
    EXPECT_EQ(doc.BytesAt(doc.DataSize() - 3, 3), B("pin"));
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
}

TEST(DataSearch, ReplacingMatchesThatBreakTheRulesChangesNothing) {
    HexDocument doc;
    doc.LoadBytes(B("abcdef"));
    const auto replacement = B("Z");
    // With matches of two bytes in six: {2, 1} is not rising, {1, 2} overlaps on byte 2, {5} would
    // end behind the data and {7} starts there. The braces list offsets, so {5} is one offset and
    // not five zeros.
    for (const std::vector<uint64_t>& offsets : {std::vector<uint64_t>{2, 1}, {1, 2}, {5}, {7}}) {
        EXPECT_THROW(doc.ReplaceMatches(offsets, 2, replacement), std::out_of_range);
        EXPECT_EQ(ReadAll(doc.Bytes()), B("abcdef"));
    }
    // A match length of zero is refused even at a valid offset.
    EXPECT_THROW(doc.ReplaceMatches(std::vector<uint64_t>{1}, 0, replacement), std::out_of_range);
    // None of the refused calls may leave an undo step behind.
    EXPECT_FALSE(doc.CanUndo());
}

} // namespace
} // namespace bytrelle::test
