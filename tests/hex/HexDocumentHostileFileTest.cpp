// Hostile files for the hex document: an empty file, a sparse file of 4 GiB, and a save into
// a file system that is full. An unreadable file is in HexDocumentFile.UnreadableFile...; a
// save that fails for other reasons in HexDocumentFile.FailedSave....
#include "HexTestSupport.h"
#include "hex/HexDocument.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace bytrelle::test {
namespace {

TEST(HexDocumentHostileFile, EmptyFileIsNoData) {
    TempDir dir;
    const std::string path = dir.File("empty.bin");
    WriteFile(path, {});
    HexDocument doc;
    doc.LoadFile(path);
    EXPECT_EQ(doc.DataSize(), 0u);
    EXPECT_EQ(doc.CaretOffset(), 0);
    EXPECT_EQ(doc.Find(B("a"), 0, 0, false), -1);
    EXPECT_THROW(doc.BytesAt(0, 1), std::out_of_range);
    EXPECT_EQ(doc.Seek(5, SeekOrigin::End), 0);
    doc.InsertBytes(0, B("ab"));
    doc.SaveFile(path);
    EXPECT_EQ(ReadFile(path), B("ab"));
}

// The document opens the file and reads only what is asked for: the whole file would not
// fit in the memory of the machines the tests run on.
TEST(HexDocumentHostileFile, SparseFileOfFourGiBIsReadWhereNeeded) {
    TempDir dir;
    const std::string path = dir.File("sparse.bin");
    const uint64_t size = uint64_t{4} << 30;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "HEAD", 4, 0), 4);
        ASSERT_EQ(::pwrite(fd, "TAIL", 4, static_cast<off_t>(size - 4)), 4);
        ::close(fd);
    }
    HexDocument doc;
    doc.LoadFile(path);
    EXPECT_EQ(doc.DataSize(), size);
    EXPECT_EQ(doc.BytesAt(0, 4), B("HEAD"));
    EXPECT_EQ(doc.BytesAt(size - 4, 4), B("TAIL"));
    EXPECT_EQ(doc.BytesAt(size / 2, 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(doc.Find(B("TAIL"), static_cast<int64_t>(size - 4096), static_cast<int64_t>(size - 1), false),
              static_cast<int64_t>(size - 4));
    doc.WriteValue(size - 4, B("tail"));
    doc.InsertBytes(2, B("--"));
    EXPECT_EQ(doc.DataSize(), size + 2);
    EXPECT_EQ(doc.BytesAt(0, 6), B("HE--AD"));
    EXPECT_EQ(doc.BytesAt(size - 2, 4), B("tail"));
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.BytesAt(size - 4, 4), B("TAIL"));
    EXPECT_FALSE(doc.IsChanged(size - 4));
}

// A small file system of its own, mounted for the test; only root may mount one.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const TempDir& dir) : path_(dir.File("mnt")) {
        std::filesystem::create_directory(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) reason_ = std::strerror(errno);
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount(path_.c_str());
    }
    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    bool mounted_ = false;
    std::string reason_;
};

TEST(HexDocumentHostileFile, SaveIntoAFullFileSystemKeepsTheOriginalAndTheEdits) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    TempDir dir;
    SmallTmpfs fs(dir);
    if (!fs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs: " << fs.Reason();
    const std::string path = fs.File("data.bin");
    const std::vector<uint8_t> original(16 * 1024, 'o');
    WriteFile(path, original);
    ASSERT_EQ(ReadFile(path), original);
    HexDocument doc;
    doc.LoadFile(path);
    doc.InsertBytes(0, std::vector<uint8_t>(100 * 1024, 'n')); // more than the space left
    try {
        doc.SaveFile(path);
        FAIL() << "saved 116 KiB into a file system of 64 KiB";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot save \"" + path + "\": No space left on device");
    }
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.DataSize(), original.size() + 100 * 1024);
    EXPECT_EQ(doc.BytesAt(100 * 1024, 2), B("oo"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fs.File("")),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

} // namespace
} // namespace bytrelle::test
