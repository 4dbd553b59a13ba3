#pragma once
// Files for the hex document benchmarks, made under /tmp and removed again at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bytrelle::bench {

// Removes the file when the program ends.
class ScratchFile {
public:
    explicit ScratchFile(std::string name) : path_("/tmp/" + name + "." + std::to_string(::getpid())) {}
    ~ScratchFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Pseudo-random bytes that never take the value `avoid`.
inline void FillRandom(std::vector<uint8_t>& bytes, uint64_t seed, uint8_t avoid) {
    std::mt19937_64 rng(seed);
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = rng();
        for (int k = 0; k < 8; ++k, word >>= 8) {
            const auto b = static_cast<uint8_t>(word);
            bytes[i + k] = b == avoid ? static_cast<uint8_t>(b ^ 1) : b;
        }
    }
}

// Writes `size` random bytes (never `avoid`) in blocks, then `tail` at the very end.
inline void WriteRandomFile(const std::string& path, uint64_t size, uint8_t avoid,
                            const std::string& tail) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<uint8_t> block(8 << 20);
    uint64_t written = 0, seed = 1;
    while (written < size - tail.size()) {
        FillRandom(block, seed++, avoid);
        const uint64_t n = std::min<uint64_t>(block.size(), size - tail.size() - written);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
        written += n;
    }
    out << tail;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Peak resident memory of this process in MiB.
inline double PeakRssMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
    }
    return -1;
}

} // namespace bytrelle::bench
