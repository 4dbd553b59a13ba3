// Caret, selection, seeking, bookmarks and the caret-moved notification.
#include "HexTestSupport.h"
#include "hex/HexDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bytrelle::test {
namespace {

// Each byte is the digit of its own offset, and the last valid offset is 9.
HexDocument TenBytes() {
    HexDocument doc;
    doc.LoadBytes(B("0123456789"));
    return doc;
}

// Turns the outcome into a string, so a refusal and its absence are compared the same way. Only
// exceptions derived from std::exception are caught.
template <class F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(HexSelection, StartAndEndAreCheckedWithTheirMessages) {
    HexDocument doc = TenBytes();
    EXPECT_EQ(ErrorOf([&] { doc.SetSelectionStart(-1); }), "Invalid selection start");
    // 10 is the size, one past the last byte. The selection setters refuse such an offset, whereas
    // SetCaretOffset clamps it.
    EXPECT_EQ(ErrorOf([&] { doc.SetSelectionStart(10); }), "Invalid selection start");
    EXPECT_EQ(ErrorOf([&] { doc.SetSelectionEnd(-2); }), "Invalid selection end");
    EXPECT_EQ(ErrorOf([&] { doc.SetSelectionEnd(10); }), "Invalid selection end");
    HexDocument empty;
    EXPECT_EQ(ErrorOf([&] { empty.SetSelectionStart(0); }), "Invalid selection start");
    // -1 means no selection and is valid even without data; on the start it is an error.
    EXPECT_EQ(ErrorOf([&] { empty.SetSelectionEnd(-1); }), "(no error)");
}

TEST(HexSelection, EndsAndCountFollowCaretAndEndInEitherOrder) {
    HexDocument doc = TenBytes();
    doc.SetSelectionStart(6);
    EXPECT_EQ(doc.SelectionCount(), 0u);
    EXPECT_EQ(doc.SelectionStart(), 6);
    EXPECT_EQ(doc.SelectionEnd(), 6);
    doc.SetSelectionEnd(2); // backwards from the caret
    EXPECT_EQ(doc.CaretOffset(), 6);
    EXPECT_EQ(doc.SelectionStart(), 2);
    EXPECT_EQ(doc.SelectionEnd(), 6);
    // Both ends are included: 6 - 2 + 1 = 5.
    EXPECT_EQ(doc.SelectionCount(), 5u);
    doc.SetSelectionEnd(6); // one byte is a selection of one
    EXPECT_EQ(doc.SelectionCount(), 1u);
    doc.SetSelectionEnd(-1);
    EXPECT_EQ(doc.SelectionCount(), 0u);
    doc.SelectAll();
    EXPECT_EQ(doc.SelectionStart(), 0);
    EXPECT_EQ(doc.SelectionEnd(), 9);
    doc.SetSelectionStart(3); // a new start drops the selection
    EXPECT_EQ(doc.SelectionCount(), 0u);
}

TEST(HexSelection, CaretIsClampedToTheData) {
    HexDocument doc = TenBytes();
    doc.SetCaretOffset(500);
    EXPECT_EQ(doc.CaretOffset(), 9);
    doc.SetCaretOffset(-4);
    EXPECT_EQ(doc.CaretOffset(), 0);
    // The start has to be set before the end, since setting it drops any selection. Offsets 5 to 9
    // are then deleted, leaving five bytes and 4 as the highest caret.
    doc.SetSelectionStart(9);
    doc.SetSelectionEnd(5);
    doc.DeleteSelection(); // the caret must not stay beyond the shorter data
    EXPECT_EQ(doc.CaretOffset(), 4);
    EXPECT_EQ(doc.DataSize(), 5u);
}

TEST(HexSelection, SeekFromEachOriginClampsAndNeedsData) {
    struct Case {
        int64_t caret, amount;
        SeekOrigin origin;
        int64_t expected;
    };
    // SeekOrigin::End counts from the last byte, not from the size, so -4 gives 9 - 4 = 5. In the
    // last case 7 + INT64_MAX does not fit in int64_t, so the clamp cannot rely on that plain sum.
    const Case cases[] = {
        {5, 3, SeekOrigin::Start, 3},     {5, 200, SeekOrigin::Start, 9},
        {5, -1, SeekOrigin::Start, 0},    {2, 16, SeekOrigin::Caret, 9},
        {2, -5, SeekOrigin::Caret, 0},    {2, 3, SeekOrigin::Caret, 5},
        {0, 0, SeekOrigin::End, 9},       {0, -4, SeekOrigin::End, 5},
        {0, INT64_MIN, SeekOrigin::End, 0}, {7, INT64_MAX, SeekOrigin::Caret, 9},
    };
    for (const Case& c : cases) {
        HexDocument doc = TenBytes();
        doc.SetCaretOffset(c.caret);
        EXPECT_EQ(doc.Seek(c.amount, c.origin), c.expected) << c.caret << " " << c.amount;
    }
    HexDocument empty;
    // With no data the result is 0, although no byte exists there.
    EXPECT_EQ(empty.Seek(5, SeekOrigin::Start), 0);
}

TEST(HexBookmarks, SetReadGotoAndClearedWhenBeyondTheData) {
    HexDocument doc = TenBytes();
    EXPECT_EQ(doc.Bookmark(3), -1);
    EXPECT_FALSE(doc.GotoBookmark(3));
    doc.SetBookmark(3, 7);
    doc.SetBookmark(9, 9);
    EXPECT_TRUE(doc.GotoBookmark(3));
    EXPECT_EQ(doc.CaretOffset(), 7);
    // Edits do not shift bookmarks: had this one followed its byte it would be 7, still valid
    // among the eight bytes left. It stays 9 and is dropped.
    doc.EraseBytes(0, 2); // bookmark 9 now points past the last byte
    EXPECT_FALSE(doc.GotoBookmark(9));
    EXPECT_EQ(doc.Bookmark(9), -1);
    EXPECT_EQ(doc.CaretOffset(), 0);
    doc.ClearBookmark(3);
    EXPECT_EQ(doc.Bookmark(3), -1);
    // Bookmark numbers run from 0 to 9; others throw instead of returning -1.
    EXPECT_THROW(doc.SetBookmark(10, 0), std::out_of_range);
    EXPECT_THROW(doc.Bookmark(-1), std::out_of_range);
}

TEST(HexBookmarks, LoadingNewDataClearsThem) {
    HexDocument doc = TenBytes();
    doc.SetBookmark(0, 4);
    // Offset 4 would still exist in the new data, so it is the load that clears the bookmark, not
    // the range check.
    doc.LoadBytes(B("abcdefgh"));
    EXPECT_EQ(doc.Bookmark(0), -1);
}

TEST(HexNotification, CaretMovedAfterEveryMoveAndOnlyThen) {
    HexDocument doc = TenBytes();
    int calls = 0;
    std::vector<int64_t> seen;
    // The handler reads the caret back from the document, so the recorded values also show that
    // the new caret is in place before the call.
    const int id = doc.AddCaretMovedHandler([&] {
        ++calls;
        seen.push_back(doc.CaretOffset());
    });
    doc.SetSelectionStart(4);
    // The caret stays at 4, yet the handler runs, because a changed selection end counts as a
    // move. That is the second 4 in the list.
    doc.SetSelectionEnd(6);
    doc.SetSelectionEnd(6); // no change, no call
    doc.Seek(0, SeekOrigin::End);
    doc.EraseBytes(0, 9);        // caret 9 is clamped to 0
    doc.InsertBytes(0, B("ab")); // caret behind the insert
    doc.Undo();                  // caret to where the undone edit was
    EXPECT_EQ(seen, (std::vector<int64_t>{4, 4, 9, 0, 2, 0}));
    doc.RemoveHandler(id);
    doc.SetCaretOffset(8);
    EXPECT_EQ(calls, 6);
}

TEST(HexNotification, DataChangedOnEditsUndoAndLoad) {
    HexDocument doc = TenBytes();
    int calls = 0;
    // Added after TenBytes has loaded its data, so that load is not counted. The four calls are
    // the write, the undo, the redo and the second load.
    doc.AddDataChangedHandler([&] { ++calls; });
    doc.WriteValue(0, B("x"));
    doc.Undo();
    doc.Redo();
    doc.LoadBytes(B("12"));
    EXPECT_EQ(calls, 4);
}

} // namespace
} // namespace bytrelle::test
