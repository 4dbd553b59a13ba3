#include "hex/TemporaryFile.h"

#include "hex/SaveError.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

namespace bytrelle {
namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 100;

// The numbers in the names start at a random point, so that no other user can foresee a name
// and take it first; each name is tried once in this process.
uint64_t NextNumber() {
    static std::atomic<uint64_t> next{[] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }()};
    return next.fetch_add(1);
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// ".NAME.NUMBER.tmp" beside the target; long names are cut so the name stays within the file
// system's limit.
std::string CandidateName(const fs::path& target) {
    char number[17];
    std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(NextNumber()));
    const std::string name = "." + target.filename().string().substr(0, 200) + "." + number + ".tmp";
    return (FolderOf(target) / name).string();
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target, const std::string& shownPath, mode_t mode)
    : shownPath_(shownPath) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string candidate = CandidateName(fs::path(target));
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = UniqueFd(fd);
            path_ = std::move(candidate);
            return;
        }
        if (errno != EEXIST)
            throw SaveError(shownPath_, errno);
    }
    throw SaveError(shownPath_, EEXIST);
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty() && !kept_)
        ::unlink(path_.c_str());
}

void TemporaryFile::Close() {
    if (::fsync(fd_.Get()) != 0)
        throw SaveError(shownPath_, errno);
    if (!fd_.Reset())
        throw SaveError(shownPath_, errno);
}

void TemporaryFile::PlaceAs(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw SaveError(shownPath_, errno);
    path_.clear();
    const fs::path folder = FolderOf(fs::path(target));
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.Valid())
        ::fsync(dir.Get());
}

} // namespace bytrelle
