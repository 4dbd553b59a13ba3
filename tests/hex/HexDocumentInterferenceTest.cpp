// Other programs at work on the file the document has open: whatever they do, a save never
// writes a mix of two versions and never writes through a name they redirected; and a save
// keeps what the file had beside its bytes (mode bits, extended attributes, hard links).
#include "HexTestSupport.h"
#include "hex/HexDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace bytrelle::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t kSize = 300000; // several blocks of the file's read cache

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251 + seed);
    return bytes;
}

// A file last modified long ago, so that any write now changes its modification time.
void WriteOldFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, bytes);
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

struct Interference {
    const char* name;
    std::function<void(const TempDir&, const std::string& path)> act;
    bool oldBytesStillReadable; // the opened file itself is untouched (only its name moved on)
};

const Interference kInterferences[] = {
    {"rewritten in place",
     [](const TempDir&, const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         const auto bytes = Pattern(kSize, 99);
         ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
         ::close(fd);
     },
     false},
    {"truncated",
     [](const TempDir&, const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 10), 0); },
     false},
    {"replaced by rename",
     [](const TempDir& dir, const std::string& path) {
         WriteFile(dir.File("other.bin"), Pattern(kSize, 99));
         ASSERT_EQ(::rename(dir.File("other.bin").c_str(), path.c_str()), 0);
     },
     true},
    {"symlink swapped in",
     [](const TempDir& dir, const std::string& path) {
         WriteFile(dir.File("victim.bin"), Pattern(kSize, 99));
         ASSERT_EQ(::unlink(path.c_str()), 0);
         fs::create_symlink(dir.File("victim.bin"), path);
     },
     true},
};

// Whatever the other program did, saving to the file's name stops with the same message and
// leaves on disk exactly what that program left; the bytes read before stay readable, and
// when the opened file itself is intact its bytes can be saved elsewhere.
TEST(HexDocumentInterference, SaveStopsWhenTheFileChangedBehindTheDocument) {
    for (const Interference& interference : kInterferences) {
        SCOPED_TRACE(interference.name);
        TempDir dir;
        const std::string path = dir.File("data.bin");
        WriteOldFile(path, Pattern(kSize, 0));
        HexDocument doc;
        doc.LoadFile(path);
        doc.WriteValue(0, B("EDIT"));
        std::vector<uint8_t> expected = Pattern(kSize, 0);
        std::copy_n("EDIT", 4, expected.begin());
        EXPECT_EQ(doc.BytesAt(70000, 4), std::vector<uint8_t>(expected.begin() + 70000, expected.begin() + 70004));
        EXPECT_FALSE(doc.FileChangedOnDisk());

        interference.act(dir, path);
        const std::vector<uint8_t> left = ReadFile(path);
        const struct stat leftStat = StatOf(path);
        EXPECT_TRUE(doc.FileChangedOnDisk());
        try {
            doc.SaveFile(path);
            ADD_FAILURE() << "saved over a changed file";
        } catch (const FileChangedError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot save \"" + path + "\": Changed by another program since it was opened");
        }
        EXPECT_EQ(ReadFile(path), left);
        EXPECT_EQ(StatOf(path).st_ino, leftStat.st_ino);
        EXPECT_EQ(StatOf(path).st_mode, leftStat.st_mode); // a link stays a link
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(doc.BytesAt(70000, 4), std::vector<uint8_t>(expected.begin() + 70000, expected.begin() + 70004));

        if (interference.oldBytesStillReadable) {
            EXPECT_EQ(ReadAll(doc.Bytes()), expected);
            const std::string elsewhere = dir.File("elsewhere.bin");
            EXPECT_TRUE(doc.SaveFile(elsewhere));
            EXPECT_EQ(ReadFile(elsewhere), expected);
            EXPECT_EQ(ReadFile(path), left);
        } else {
            try {
                doc.BytesAt(200000, 4); // not read before: its bytes are of another version now
                ADD_FAILURE() << "read bytes of a changed file";
            } catch (const FileChangedError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Cannot read file \"" + path + "\": Changed by another program since it was opened");
            }
            EXPECT_THROW(doc.SaveFile(dir.File("elsewhere.bin")), FileChangedError);
            EXPECT_FALSE(fs::exists(dir.File("elsewhere.bin")));
        }
    }
}

// The save goes to the file the name led to when it was opened; a link turned elsewhere since
// is not followed.
TEST(HexDocumentInterference, SaveGoesToTheFileResolvedAtOpening) {
    TempDir dir;
    WriteFile(dir.File("real.bin"), B("old"));
    WriteFile(dir.File("other.bin"), B("other"));
    fs::create_symlink("real.bin", dir.File("link.bin"));
    HexDocument doc;
    doc.LoadFile(dir.File("link.bin"));
    doc.WriteValue(0, B("n"));
    fs::remove(dir.File("link.bin"));
    fs::create_symlink("other.bin", dir.File("link.bin"));
    ASSERT_TRUE(doc.SaveFile(dir.File("link.bin")));
    EXPECT_EQ(ReadFile(dir.File("real.bin")), B("nld"));
    EXPECT_EQ(ReadFile(dir.File("other.bin")), B("other"));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bin")));
}

TEST(HexDocumentInterference, FileDeletedBehindTheDocumentIsSavedAgain) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteOldFile(path, Pattern(kSize, 0));
    HexDocument doc;
    doc.LoadFile(path);
    doc.WriteValue(0, B("E"));
    fs::remove(path);
    EXPECT_FALSE(doc.FileChangedOnDisk());
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(ReadFile(path).size(), kSize);
    EXPECT_EQ(ReadFile(path)[0], 'E');
}

// The mode comes back in full after the owner is set (setting the owner clears the set-ID
// bits), and where the test may give the file away, the owner is kept too.
TEST(HexDocumentInterference, SaveKeepsEveryModeBitAndTheOwner) {
    const mode_t modes[] = {0640, 04755, 02750, 06711, 01777};
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : modes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string path = dir.File("data.bin");
        WriteFile(path, B("abc"));
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if ((StatOf(path).st_mode & 07777) != mode)
            continue; // the test user may not set this bit (set-group-ID for a foreign group)
        HexDocument doc;
        doc.LoadFile(path);
        doc.InsertBytes(0, B("x"));
        ASSERT_TRUE(doc.SaveFile(path));
        const struct stat st = StatOf(path);
        EXPECT_EQ(st.st_mode & 07777, mode);
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u);
            EXPECT_EQ(st.st_gid, 4321u);
        }
        EXPECT_EQ(ReadFile(path), B("xabc"));
    }
}

TEST(HexDocumentInterference, SaveKeepsExtendedAttributes) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, B("abc"));
    const std::string value = "kept across saves";
    if (::setxattr(path.c_str(), "user.bytrelle.note", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no user attributes: " << std::strerror(errno);
    ASSERT_EQ(::setxattr(path.c_str(), "user.empty", "", 0, 0), 0);
    HexDocument doc;
    doc.LoadFile(path);
    doc.InsertBytes(0, B("x"));
    ASSERT_TRUE(doc.SaveFile(path));
    ASSERT_EQ(ReadFile(path), B("xabc"));
    char got[64] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.bytrelle.note", got, sizeof got), static_cast<ssize_t>(value.size()));
    EXPECT_EQ(std::string(got, value.size()), value);
    EXPECT_EQ(::getxattr(path.c_str(), "user.empty", got, sizeof got), 0);
}

struct LinkCase {
    HardLinkChoice answer;
    bool saved;
    const char* otherName; // what the file's other name holds afterwards
};

// A file with another name: the answer decides whether that name sees the new bytes (one file,
// written in place), keeps the old ones (a new file at the saved name) or nothing happens.
TEST(HexDocumentInterference, HardLinkedFileIsKeptOrSplitAsAnswered) {
    const LinkCase cases[] = {
        {HardLinkChoice::Keep, true, "new"},
        {HardLinkChoice::Break, true, "old"},
        {HardLinkChoice::Cancel, false, "old"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        TempDir dir;
        const std::string path = dir.File("data.bin");
        const std::string other = dir.File("other-name.bin");
        WriteFile(path, B("old"));
        ASSERT_EQ(::chmod(path.c_str(), 04750), 0);
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        HexDocument doc;
        doc.LoadFile(path);
        doc.SelectAll();
        doc.ReplaceSelection(B("new, and longer"));
        std::vector<std::string> asked;
        const bool saved = doc.SaveFile(path, [&](const std::string& name) {
            asked.push_back(name);
            return c.answer;
        });
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(asked, std::vector<std::string>{path});
        EXPECT_EQ(ReadFile(path), saved ? B("new, and longer") : B("old"));
        EXPECT_EQ(ReadFile(other), std::string(c.otherName) == "new" ? B("new, and longer") : B("old"));
        EXPECT_EQ(StatOf(path).st_ino == StatOf(other).st_ino, c.answer != HardLinkChoice::Break);
        EXPECT_EQ(StatOf(path).st_mode & 07777, 04750u);
        EXPECT_EQ(doc.Modified(), !saved);
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator())),
                  2u); // no temporary file or backup left
        if (saved) { // the document goes on from the saved file, and saves there again
            doc.EraseBytes(0, 5);
            ASSERT_TRUE(doc.SaveFile(path, [&](const std::string&) { return c.answer; }));
            EXPECT_EQ(ReadFile(path), B("and longer"));
        }
    }
}

} // namespace
} // namespace bytrelle::test
