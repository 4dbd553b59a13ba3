// Loading and saving files and streams: the original survives a failed save, saving over
// the file the document reads from works, and a file truncated behind the document's back
// does not bring it down.
#include "HexTestSupport.h"
#include "hex/HexDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

namespace bytrelle::test {
namespace {

namespace fs = std::filesystem;

// i * 7 alone would repeat every 256 bytes. The added i / 251 shifts the values along, so data
// read from a wrong block does not pass for the right one.
std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Counts all entries of the folder, subfolders too, so a leftover file from a save shows up under
// whatever name it has.
size_t FilesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(HexDocumentFile, UnreadableFileFailsAndLeavesTheDocumentAlone) {
    TempDir dir;
    HexDocument doc;
    doc.LoadBytes(B("keep"));
    try {
        doc.LoadFile(dir.File("missing.bin"));
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        // The whole text is compared: the path in quotes and then the system's reason.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + dir.File("missing.bin") + "\": No such file or directory");
    }
    EXPECT_THROW(doc.LoadFile(dir.Path().string()), std::runtime_error); // a folder
    // Checked after both failures: neither the old bytes nor the empty file name may be touched by
    // a load that fails.
    EXPECT_EQ(ReadAll(doc.Bytes()), B("keep"));
    EXPECT_EQ(doc.FileName(), "");
}

TEST(HexDocumentFile, SaveOverOwnFileThenKeepEditing) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    std::vector<uint8_t> expected = Pattern(300000); // several cache blocks
    WriteFile(path, expected);
    HexDocument doc;
    doc.LoadFile(path);
    // The vector below repeats these edits in the same order, because each offset counts in the
    // data the previous edit left. The result has 300000 - 70000 + 8 = 230008 bytes, so offset
    // 200000 is still inside.
    doc.EraseBytes(1000, 70000);
    doc.InsertBytes(5, B("inserted"));
    doc.WriteValue(200000, B("\x01\x02"));
    expected.erase(expected.begin() + 1000, expected.begin() + 71000);
    expected.insert(expected.begin() + 5, {'i', 'n', 's', 'e', 'r', 't', 'e', 'd'});
    expected[200000] = 1, expected[200001] = 2;
    // Taken after the edits but before the save, so it has to equal the edited bytes and not the
    // old file.
    const auto before = doc.Snapshot();

    // The target is also the source of the bytes that were not edited, so they must remain
    // readable until the new file is complete.
    doc.SaveFile(path);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(ReadAll(doc.Bytes()), expected);
    EXPECT_EQ(ReadAll(*before), expected); // a snapshot outlives the file it read from
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsChanged(5));
    EXPECT_EQ(FilesIn(dir.Path()), 1u); // no temporary file left

    // This save works only if the document now takes its bytes from the file just written, with
    // offsets that fit the new contents.
    doc.EraseBytes(0, 5); // and once more over the new file
    doc.SaveFile(path);
    expected.erase(expected.begin(), expected.begin() + 5);
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(HexDocumentFile, SavedFileKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, B("abc"));
    ::chmod(path.c_str(), 0640);
    HexDocument doc;
    doc.LoadFile(path);
    doc.InsertBytes(0, B("x"));
    doc.SaveFile(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(HexDocumentFile, SaveThroughSymbolicLinkReplacesTheFileItNames) {
    TempDir dir;
    WriteFile(dir.File("real.bin"), B("old"));
    // The target is relative and is resolved from the link's own folder.
    fs::create_symlink("real.bin", dir.File("link.bin"));
    HexDocument doc;
    doc.LoadFile(dir.File("link.bin"));
    doc.WriteValue(0, B("n"));
    doc.SaveFile(dir.File("link.bin"));
    // Putting a new file in place of the link's own path would turn the link into a regular file
    // and leave "old" in real.bin.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bin")));
    EXPECT_EQ(ReadFile(dir.File("real.bin")), B("nld"));
}

TEST(HexDocumentFile, FailedSaveKeepsOriginalAndEdits) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, B("original"));
    HexDocument doc;
    doc.LoadFile(path);
    doc.WriteValue(0, B("O"));
    const std::string nowhere = dir.File("no-such-folder/data.bin");
    try {
        doc.SaveFile(nowhere);
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot save \"" + nowhere + "\": No such file or directory");
    }
    EXPECT_THROW(doc.SaveFile(dir.Path().string()), std::runtime_error); // a folder as target
    // After a failed save the document must still count as unsaved, with its undo history, its
    // edits and its former name; taking over the failed path would send the next save there.
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.FileName(), path);
    EXPECT_EQ(ReadAll(doc.Bytes()), B("Original"));
    EXPECT_EQ(ReadFile(path), B("original"));
    // Neither failed attempt may leave a file of its own beside the original.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(HexDocumentFile, FailedSaveInReadOnlyFolderKeepsOriginal) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, B("original"));
    HexDocument doc;
    doc.LoadFile(path);
    doc.WriteValue(0, B("O"));
    // Without write permission on the folder no entry can be created or replaced in it. The file's
    // own permissions are not changed, so the test also shows that the save does not fall back to
    // overwriting it in place.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(doc.SaveFile(path), std::runtime_error);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(ReadFile(path), B("original"));
}

// What is gone is not made up: bytes read before stay, bytes not read yet can not be read, and
// neither find nor save hands out zeros in their place (the save's own checks are in
// HexDocumentInterference).
TEST(HexDocumentFile, FileTruncatedBehindTheDocumentIsNotReadAsZeros) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, Pattern(200000));
    HexDocument doc;
    doc.LoadFile(path);
    // This read comes before the file is cut, so these ten bytes belong to what the document has
    // already read.
    EXPECT_EQ(doc.BytesAt(0, 10), std::vector<uint8_t>(Pattern(10)));
    ASSERT_EQ(::truncate(path.c_str(), 10), 0);
    // The size stays as it was at loading; it does not follow the file.
    EXPECT_EQ(doc.DataSize(), 200000u);
    // These bytes lie far behind the ten read above and beyond the new end of the file.
    EXPECT_THROW(doc.BytesAt(199990, 10), FileChangedError);
    EXPECT_EQ(doc.BytesAt(0, 10), std::vector<uint8_t>(Pattern(10)));
    EXPECT_TRUE(doc.FileChangedOnDisk());
    EXPECT_THROW(doc.Find(B("\x01\x02\x03"), 0, 199999, false), FileChangedError);
    EXPECT_THROW(doc.SaveFile(dir.File("copy.bin")), FileChangedError);
    EXPECT_FALSE(fs::exists(dir.File("copy.bin")));
}

TEST(HexDocumentFile, StreamsRoundTripAndForgetTheFileName) {
    TempDir dir;
    WriteFile(dir.File("a.bin"), B("from file"));
    HexDocument doc;
    doc.LoadFile(dir.File("a.bin"));
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once: 1 + 6 + 1 = 8 bytes.
    std::istringstream in(std::string("\0stream\xff", 8));
    doc.LoadStream(in);
    // After loading a stream the document has no file of its own, so the name of the earlier file
    // must not remain.
    EXPECT_EQ(doc.FileName(), "");
    EXPECT_EQ(doc.DataSize(), 8u);
    std::ostringstream out;
    doc.SaveStream(out);
    EXPECT_EQ(out.str(), std::string("\0stream\xff", 8));
}

TEST(HexDocumentFile, WorthSavingNeedsDataOrAFileToReplace) {
    TempDir dir;
    HexDocument doc;
    doc.SetModified(true);
    EXPECT_FALSE(doc.WorthSaving()); // nothing at all
    WriteFile(dir.File("a.bin"), B("x"));
    doc.LoadFile(dir.File("a.bin"));
    EXPECT_FALSE(doc.WorthSaving()); // not modified
    doc.EraseBytes(0, 1);
    EXPECT_TRUE(doc.WorthSaving()); // empty now, but the file exists
    fs::remove(dir.File("a.bin"));
    // The document is still modified and empty, but with the file gone there is nothing left for a
    // save to replace.
    EXPECT_FALSE(doc.WorthSaving());
}

TEST(HexDocumentFile, ClearingModifiedForgetsHistoryAndChangeMarks) {
    HexDocument doc;
    doc.LoadBytes(B("abcdef"));
    doc.WriteValue(2, B("XY"));
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.IsChanged(2));
    EXPECT_TRUE(doc.IsChanged(3));
    // Two bytes written at 2 mark just 2 and 3; the mark must not spread to the next byte.
    EXPECT_FALSE(doc.IsChanged(4));
    doc.SetModified(false);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsChanged(2));
    EXPECT_EQ(ReadAll(doc.Bytes()), B("abXYef"));
}

TEST(HexClipboard, CopyCutPasteThroughTheInterface) {
    HexDocument doc;
    MemoryClipboard clipboard;
    doc.LoadBytes(B("0123456789"));
    doc.Copy(clipboard); // nothing selected: the clipboard is left alone
    EXPECT_TRUE(clipboard.Bytes().empty());
    // The selection is made backwards on purpose. From 5 to 2 it covers the same four bytes as
    // from 2 to 5, both ends included.
    doc.SetSelectionStart(5);
    doc.SetSelectionEnd(2);
    doc.Copy(clipboard);
    EXPECT_EQ(clipboard.Bytes(), B("2345"));
    doc.Cut(clipboard);
    EXPECT_EQ(ReadAll(doc.Bytes()), B("016789"));
    // Cutting leaves the caret where the gap closed, so the paste puts the bytes back in place and
    // moves it to 2 + 4 = 6.
    EXPECT_EQ(doc.CaretOffset(), 2);
    doc.Paste(clipboard);
    EXPECT_EQ(ReadAll(doc.Bytes()), B("0123456789"));
    EXPECT_EQ(doc.CaretOffset(), 6);
    doc.SelectAll();
    doc.Paste(clipboard);
    EXPECT_EQ(ReadAll(doc.Bytes()), B("2345"));
    // Four bytes pasted at 0 would put the caret at 4, but the last byte is at 3.
    EXPECT_EQ(doc.CaretOffset(), 3); // behind the pasted bytes, clamped
}

TEST(HexDocumentEdits, WriteValueAndRangesAreChecked) {
    HexDocument doc;
    doc.LoadBytes(B("abcd"));
    doc.SetSelectionStart(1);
    doc.SetSelectionEnd(2);
    // Two bytes at 2 end exactly at the size of 4 and are allowed; at 3 they would end at 5 and
    // must throw.
    doc.WriteValue(2, B("ZZ"));
    EXPECT_EQ(ReadAll(doc.Bytes()), B("abZZ"));
    EXPECT_EQ(doc.SelectionCount(), 2u); // overwriting keeps the selection
    EXPECT_THROW(doc.WriteValue(3, B("ZZ")), std::out_of_range);
    EXPECT_THROW(doc.BytesAt(2, 3), std::out_of_range);
    // The offset is checked even when the count is 0.
    EXPECT_THROW(doc.EraseBytes(5, 0), std::out_of_range);
    EXPECT_THROW(doc.InsertBytes(5, B("x")), std::out_of_range);
    doc.InsertBytes(4, B("!")); // the end is a place to insert
    EXPECT_EQ(ReadAll(doc.Bytes()), B("abZZ!"));
}

} // namespace
} // namespace bytrelle::test
