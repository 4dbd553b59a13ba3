// What saving a data session asks and what the answers do: a file changed by another program
// since it was opened is reloaded, saved elsewhere or left, as answered; a file with other
// names keeps them or not. The questions come worded, with the file's path in them.
#include "session/DataSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bytrelle {
namespace {

namespace fs = std::filesystem;

// A folder of its own, removed with everything in it.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "bytrelle-save-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Data(const DataSession& session) {
    const auto bytes = session.Document().BytesAt(0, session.Document().DataSize());
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> Byte(const char* text) { return {static_cast<uint8_t>(text[0])}; }

// A file modified long ago, so that a write now changes its time.
void WriteOldText(const std::string& path, const std::string& text) {
    WriteText(path, text);
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string ChangedQuestion(const std::string& path) {
    return "\"" + path + "\" has been changed by another program since it was opened. Saving over it would "
           "destroy those changes.\nReload the file (your changes here are lost), or save your data elsewhere?";
}

struct ChangedCase {
    const char* name;
    std::optional<ChangedFileChoice> answer; // nothing: the question is not offered
    SaveOutcome outcome;
    const char* data; // what the session holds afterwards
};

TEST(DataSessionSave, ChangedFileIsReloadedSavedElsewhereOrLeftAsAnswered) {
    const ChangedCase cases[] = {
        {"reload", ChangedFileChoice::Reload, SaveOutcome::Reloaded, "REWRITTEN"},
        {"save elsewhere", ChangedFileChoice::SaveElsewhere, SaveOutcome::SaveElsewhere, "Original"},
        {"cancel", ChangedFileChoice::Cancel, SaveOutcome::Cancelled, "Original"},
        {"not offered", std::nullopt, SaveOutcome::Cancelled, "Original"},
    };
    for (const ChangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string path = folder.File("data.bin");
        WriteOldText(path, "original");
        DataSession session;
        session.OpenFile(path);
        session.Document().WriteValue(0, Byte("O"));
        ASSERT_EQ(Data(session), "Original");
        WriteText(path, "REWRITTEN");

        std::vector<std::string> asked;
        SaveQuestions questions;
        if (c.answer)
            questions.changedFile = [&](const std::string& question) {
                asked.push_back(question);
                return *c.answer;
            };
        try {
            EXPECT_EQ(session.SaveFile(path, questions), c.outcome);
            EXPECT_TRUE(c.answer);
        } catch (const FileChangedError& e) {
            EXPECT_FALSE(c.answer) << e.what();
        }
        EXPECT_EQ(asked, c.answer ? std::vector<std::string>{ChangedQuestion(path)} : std::vector<std::string>{});
        EXPECT_EQ(ReadText(path), "REWRITTEN");
        EXPECT_EQ(Data(session), c.data);
        EXPECT_EQ(session.Document().Modified(), c.outcome != SaveOutcome::Reloaded);
        EXPECT_EQ(session.Document().FileName(), path);
        if (c.outcome == SaveOutcome::Reloaded) { // the reloaded file is the one saved over now
            session.Document().WriteValue(0, Byte("r"));
            EXPECT_EQ(session.SaveFile(path, questions), SaveOutcome::Saved);
            EXPECT_EQ(ReadText(path), "rEWRITTEN");
        }
    }
}

// Saving under another name reads the bytes of the opened file; when they changed there is
// nothing to reload in their place, and the save fails without asking.
TEST(DataSessionSave, SavingElsewhereFromAChangedFileFailsUnasked) {
    Folder folder;
    const std::string path = folder.File("data.bin");
    WriteOldText(path, std::string(300000, 'a'));
    DataSession session;
    session.OpenFile(path);
    session.Document().WriteValue(0, Byte("b"));
    WriteText(path, std::string(300000, 'c'));
    bool asked = false;
    SaveQuestions questions;
    questions.changedFile = [&](const std::string&) {
        asked = true;
        return ChangedFileChoice::Reload;
    };
    EXPECT_THROW(session.SaveFile(folder.File("elsewhere.bin"), questions), FileChangedError);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(fs::exists(folder.File("elsewhere.bin")));
}

struct LinkCase {
    const char* name;
    std::optional<HardLinkChoice> answer; // nothing: the question is not offered
    SaveOutcome outcome;
    const char* otherName; // what the file's other name holds afterwards
};

TEST(DataSessionSave, HardLinksAreKeptOrBrokenAsAnswered) {
    const LinkCase cases[] = {
        {"keep", HardLinkChoice::Keep, SaveOutcome::Saved, "Abc"},
        {"break", HardLinkChoice::Break, SaveOutcome::Saved, "abc"},
        {"cancel", HardLinkChoice::Cancel, SaveOutcome::Cancelled, "abc"},
        {"not offered: kept", std::nullopt, SaveOutcome::Saved, "Abc"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string path = folder.File("data.bin");
        const std::string other = folder.File("other.bin");
        WriteText(path, "abc");
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        DataSession session;
        session.OpenFile(path);
        session.Document().WriteValue(0, Byte("A"));
        std::vector<std::string> asked;
        SaveQuestions questions;
        if (c.answer)
            questions.hardLinks = [&](const std::string& question) {
                asked.push_back(question);
                return *c.answer;
            };
        EXPECT_EQ(session.SaveFile(path, questions), c.outcome);
        const std::string question =
            "\"" + path + "\" has other names (hard links).\n"
            "Keep Link writes into the file itself, so that every name shows the new data (a backup copy is made first).\n"
            "Break Link saves a new file under this name only; the other names keep the old data.";
        EXPECT_EQ(asked, c.answer ? std::vector<std::string>{question} : std::vector<std::string>{});
        EXPECT_EQ(ReadText(path), c.outcome == SaveOutcome::Saved ? "Abc" : "abc");
        EXPECT_EQ(ReadText(other), c.otherName);
        EXPECT_EQ(session.Document().Modified(), c.outcome != SaveOutcome::Saved);
    }
}

} // namespace
} // namespace bytrelle
