// The file saver on its own, as every caller uses it: the temporary file is its owner's alone
// from its first moment, no name that lies where temporary files are made is ever followed or
// written over, a failed or cancelled save leaves the target as it was and nothing beside it,
// and the new file has what the old one had beside its bytes.
#include "HexTestSupport.h"
#include "hex/FileSaver.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace bytrelle::test {
namespace {

namespace fs = std::filesystem;

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary files of a save to path: the names beside it that start with "." + its name.
std::vector<std::string> TemporariesOf(const std::string& path) {
    const std::string prefix = "." + fs::path(path).filename().string() + ".";
    std::vector<std::string> found;
    for (const std::string& name : NamesIn(fs::path(path).parent_path()))
        if (name.rfind(prefix, 0) == 0)
            found.push_back((fs::path(path).parent_path() / name).string());
    return found;
}

WriteBytes Writing(std::string_view text) {
    return [text](FileSink& sink) {
        sink.Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        return true;
    };
}

// Sets the umask for its lifetime.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

// Under any umask the temporary file is created 0600 and empty, and the file it becomes has
// the mode a new file gets under that umask.
TEST(FileSaver, TemporaryIsTheOwnersAloneBeforeItsFirstByte) {
    const struct {
        mode_t umask;
        mode_t newFileMode;
    } cases[] = {{0, 0666}, {022, 0644}, {027, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        const Umask umask(c.umask);
        TempDir dir;
        const std::string path = dir.File("new.bin");
        int calls = 0;
        const auto write = [&](FileSink& sink) {
            ++calls;
            const std::vector<std::string> temporaries = TemporariesOf(path);
            EXPECT_EQ(temporaries.size(), 1u);
            for (const std::string& temporary : temporaries) {
                const struct stat st = StatOf(temporary);
                EXPECT_TRUE(S_ISREG(st.st_mode));
                EXPECT_EQ(st.st_mode & 07777, 0600u);
                EXPECT_EQ(st.st_size, 0);
                EXPECT_EQ(st.st_uid, ::geteuid());
            }
            return Writing("new bytes")(sink);
        };
        const std::optional<SavedFile> saved = SaveToFile(path, write);
        ASSERT_TRUE(saved);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(saved->path, path);
        EXPECT_EQ(ReadFile(path), B("new bytes"));
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.newFileMode);
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"new.bin"});
    }
}

// Temporary names count up from a random start within the process: having seen one, the test
// knows the next ones and lays in wait there, as another user could who guessed them. The save
// passes over every one of them without opening it, and the old export's TARGET.part name is no
// concern of the saver at all.
TEST(FileSaver, NothingAtATemporaryNameIsFollowedOrOverwritten) {
    TempDir dir;
    const std::string path = dir.File("out.json");
    const std::string victim = dir.File("victim.txt");
    WriteFile(path, B("old"));
    WriteFile(victim, B("victim"));
    std::string seen;
    ASSERT_TRUE(SaveToFile(path, [&](FileSink& sink) {
        seen = TemporariesOf(path).at(0);
        return Writing("first")(sink);
    }));

    // ".out.json.NUMBER.tmp": the number is hexadecimal, 16 digits.
    const size_t end = seen.size() - std::strlen(".tmp");
    const unsigned long long number = std::stoull(seen.substr(end - 16, 16), nullptr, 16);
    std::vector<std::string> planted;
    for (unsigned long long next = number + 1; next <= number + 8; ++next) {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", next);
        planted.push_back(dir.File(".out.json." + std::string(digits) + ".tmp"));
    }
    for (size_t i = 0; i < planted.size(); ++i) {
        switch (i % 4) {
        case 0: fs::create_symlink(victim, planted[i]); break;
        case 1: fs::create_symlink(dir.File("made-through-a-link"), planted[i]); break;
        case 2: WriteFile(planted[i], B("someone else's")); break;
        case 3: fs::create_directory(planted[i]); break;
        }
    }
    fs::create_symlink(victim, path + ".part");

    ASSERT_TRUE(SaveToFile(path, Writing("second")));
    EXPECT_EQ(ReadFile(path), B("second"));
    EXPECT_EQ(ReadFile(victim), B("victim"));
    EXPECT_FALSE(fs::exists(dir.File("made-through-a-link")));
    for (size_t i = 0; i < planted.size(); ++i) {
        SCOPED_TRACE(planted[i]);
        EXPECT_EQ(fs::is_symlink(planted[i]), i % 4 < 2);
        if (i % 4 == 2) {
            EXPECT_EQ(ReadFile(planted[i]), B("someone else's"));
        }
        if (i % 4 == 3) {
            EXPECT_TRUE(fs::is_directory(planted[i]));
        }
    }
    EXPECT_TRUE(fs::is_symlink(path + ".part"));
    EXPECT_EQ(TemporariesOf(path).size(), planted.size()); // only what was planted
}

// Lowers the limit on file sizes for its lifetime, so that writing beyond it fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit lowered = {bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = SIG_DFL;
};

constexpr size_t kLimit = 4096;
const std::vector<uint8_t> kBeyondTheLimit(100000, 'x'); // larger than the sink's buffer: written at once

struct Stop {
    const char* name;
    WriteBytes write;
    const char* error; // what the save throws; nothing when it is cancelled
};

const Stop kStops[] = {
    {"the writer cancels after some bytes",
     [](FileSink& sink) {
         sink.Stream() << "part of it";
         sink.Write({kBeyondTheLimit.data(), kLimit / 2});
         return false;
     },
     nullptr},
    {"the writer throws after some bytes",
     [](FileSink& sink) -> bool {
         sink.Write({kBeyondTheLimit.data(), kLimit / 2});
         throw std::runtime_error("the writer's own failure");
     },
     "the writer's own failure"},
    {"a block cannot be written", [](FileSink& sink) {
         sink.Write(kBeyondTheLimit);
         sink.Write(kBeyondTheLimit);
         return true;
     },
     "File too large"},
    {"the stream cannot be written",
     [](FileSink& sink) {
         for (int i = 0; i < 10000; ++i)
             sink.Stream() << "line " << i << '\n';
         return true;
     },
     "File too large"},
    {"the writer ignores the failure",
     [](FileSink& sink) {
         try {
             sink.Write(kBeyondTheLimit);
         } catch (const std::system_error&) {
         }
         return true;
     },
     "File too large"},
    {"the writer goes on with the stream after the failure",
     [](FileSink& sink) {
         try {
             sink.Stream() << "head";
             sink.Write(kBeyondTheLimit);
         } catch (const std::system_error&) {
         }
         sink.Stream() << "more";
         return true;
     },
     "File too large"},
    {"the last bytes cannot be written",
     [](FileSink& sink) {
         sink.Write({kBeyondTheLimit.data(), kLimit - 10});
         sink.Stream() << "these twenty bytes...";
         return true;
     },
     "File too large"},
};

// However the writing stops, the file there is the one it was, with its bytes, and no
// temporary file stays behind.
TEST(FileSaver, FailureOrCancelLeavesTheTargetAndNothingBeside) {
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.name);
        TempDir dir;
        const std::string path = dir.File("data.bin");
        WriteFile(path, B("old bytes"));
        const ino_t inode = StatOf(path).st_ino;
        {
            const FileSizeLimit limit(kLimit);
            try {
                const std::optional<SavedFile> saved = SaveToFile(path, stop.write);
                EXPECT_EQ(stop.error, nullptr) << "saved";
                EXPECT_FALSE(saved);
            } catch (const std::system_error& e) {
                ASSERT_NE(stop.error, nullptr) << e.what();
                EXPECT_EQ(std::string(e.what()), "Cannot save \"" + path + "\": " + stop.error);
            } catch (const std::runtime_error& e) {
                ASSERT_NE(stop.error, nullptr) << e.what();
                EXPECT_EQ(std::string(e.what()), stop.error);
            }
        }
        EXPECT_EQ(ReadFile(path), B("old bytes"));
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"data.bin"});
    }
}

// A hard link question answered Cancel stops the save before anything is written.
TEST(FileSaver, CancelledHardLinkQuestionWritesNothing) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteFile(path, B("old"));
    ASSERT_EQ(::link(path.c_str(), dir.File("other.bin").c_str()), 0);
    SaveOptions options;
    options.askHardLinks = [](const std::string&) { return HardLinkChoice::Cancel; };
    bool written = false;
    EXPECT_FALSE(SaveToFile(path, [&](FileSink&) { return written = true; }, options));
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), B("old"));
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"data.bin", "other.bin"}));
}

// Blocks and the stream may be mixed; the bytes arrive in the order they were handed over,
// whether a block goes through the stream's buffer or past it.
TEST(FileSaver, BlocksAndStreamKeepTheirOrder) {
    TempDir dir;
    const std::string path = dir.File("mixed.bin");
    const std::vector<uint8_t> large(200000, 'L');
    ASSERT_TRUE(SaveToFile(path, [&](FileSink& sink) {
        sink.Stream() << "head,";
        sink.Write(B("small,"));
        sink.Write(large);
        sink.Stream() << 42 << ',';
        sink.Stream().write(reinterpret_cast<const char*>(large.data()), 70000);
        sink.Write(B("tail"));
        EXPECT_EQ(sink.Size(), 5u + 6u + large.size() + 3u + 70000u + 4u);
        return true;
    }));
    std::vector<uint8_t> expected = B("head,small,");
    expected.insert(expected.end(), large.begin(), large.end());
    for (const char c : std::string("42,"))
        expected.push_back(static_cast<uint8_t>(c));
    expected.insert(expected.end(), 70000, 'L');
    for (const char c : std::string("tail"))
        expected.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(ReadFile(path), expected);
}

// The new file takes over the old one's mode, set-ID bits included, and its user attributes,
// whichever way the caller writes it.
TEST(FileSaver, ReplacedFileKeepsItsModeAndAttributes) {
    TempDir dir;
    const std::string path = dir.File("script.ds");
    WriteFile(path, B("old"));
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    const mode_t mode = StatOf(path).st_mode & 07777; // set-group-ID only where the group is ours
    const bool attributes = ::setxattr(path.c_str(), "user.bytrelle.note", "kept", 4, 0) == 0;
    SaveOptions options;
    options.askHardLinks = BreakHardLinks;
    ASSERT_TRUE(SaveToFile(path, Writing("new"), options));
    EXPECT_EQ(ReadFile(path), B("new"));
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    if (attributes) {
        char got[8] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.bytrelle.note", got, sizeof got), 4);
        EXPECT_EQ(std::string(got, 4), "kept");
    }
}

struct LinkCase {
    const char* name;
    LinkAtPath link;
    bool linkNamesAFile;
    bool linkStays;
    const char* named; // what the file the link names holds afterwards; nullptr: none there
};

// A symbolic link at the name is followed or replaced as asked; a link that names no file is
// replaced either way, so that a save never makes a file somewhere a link points.
TEST(FileSaver, SymbolicLinkAtTheNameIsFollowedOrReplaced) {
    const LinkCase cases[] = {
        {"followed", LinkAtPath::Follow, true, true, "new"},
        {"replaced", LinkAtPath::Replace, true, false, "old"},
        {"naming no file, followed", LinkAtPath::Follow, false, false, nullptr},
        {"naming no file, replaced", LinkAtPath::Replace, false, false, nullptr},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string named = dir.File("named.bin");
        const std::string path = dir.File("link.bin");
        if (c.linkNamesAFile)
            WriteFile(named, B("old"));
        fs::create_symlink("named.bin", path);
        SaveOptions options;
        options.link = c.link;
        ASSERT_TRUE(SaveToFile(path, Writing("new"), options));
        EXPECT_EQ(fs::is_symlink(path), c.linkStays);
        EXPECT_EQ(ReadFile(path), B("new"));
        EXPECT_EQ(fs::exists(named), c.named != nullptr);
        if (c.named) {
            EXPECT_EQ(ReadFile(named), B(c.named));
        }
    }
}

// A file the user protected from writing is left alone when the caller asks so, and replaced
// (keeping its mode) otherwise.
TEST(FileSaver, ReadOnlyFileIsKeptOnlyWhenAsked) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    for (const bool keepReadOnly : {true, false}) {
        SCOPED_TRACE(keepReadOnly);
        TempDir dir;
        const std::string path = dir.File("protected.ds");
        WriteFile(path, B("old"));
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        SaveOptions options;
        options.keepReadOnly = keepReadOnly;
        try {
            ASSERT_TRUE(SaveToFile(path, Writing("new"), options));
            EXPECT_FALSE(keepReadOnly);
            EXPECT_EQ(ReadFile(path), B("new"));
        } catch (const std::system_error& e) {
            EXPECT_TRUE(keepReadOnly);
            EXPECT_EQ(std::string(e.what()), "Cannot save \"" + path + "\": Permission denied");
            EXPECT_EQ(ReadFile(path), B("old"));
        }
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
        EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"protected.ds"});
    }
}

} // namespace
} // namespace bytrelle::test
