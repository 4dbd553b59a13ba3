/*
 * Turns text, files and byte sources into vectors that tests can compare directly. Paths come from
 * the temporary folder object, which must outlive their use because its destructor deletes the
 * folder.
 */
#pragma once
// Small fixtures shared by the hex document tests.
#include "hex/ByteSource.h"
#include "hex/Clipboard.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bytrelle::test {

inline std::vector<uint8_t> B(std::string_view text) { return {text.begin(), text.end()}; }

inline std::vector<uint8_t> ReadAll(const IByteSource& source) {
    std::vector<uint8_t> bytes(source.Size());
    source.Read(0, bytes.size(), bytes.data());
    return bytes;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bytrelle-hex-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own mutable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are added back first, since removal can fail without them; errors go to ec
        // instead of being thrown from the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The unnamed stream is destroyed at the semicolon, so the file is flushed and closed before
    // the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators keep whitespace bytes; a file that can't be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MemoryClipboard final : public Clipboard {
public:
    void SetBytes(std::vector<uint8_t> bytes) override { bytes_ = std::move(bytes); }
    std::vector<uint8_t> Bytes() const override { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace bytrelle::test
