#include "hex/ByteFinder.h"

#include <algorithm>
#include <cstring>

namespace bytrelle {
namespace {

constexpr size_t kChunkSize = 4 << 20;

uint8_t LowerAscii(uint8_t c) {
    return static_cast<uint8_t>(c + ((static_cast<uint8_t>(c - 'A') < 26u) << 5));
}

// Lower-cases the ASCII letters of eight bytes at once. Per byte, with h the low seven
// bits: h + (0x80 - 'A') reaches bit 7 when h >= 'A', h + (0x7F - 'Z') when h > 'Z'; a byte
// is an upper-case letter when its own bit 7 is clear and exactly the first of those is set.
uint64_t LowerAsciiWord(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t low7 = word & (0x7F * kOnes);
    const uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
    const uint64_t aboveZ = low7 + (0x7F - 'Z') * kOnes;
    const uint64_t upper = (atLeastA ^ aboveZ) & ~word & (0x80 * kOnes);
    return word | (upper >> 2);
}

void LowerAscii(uint8_t* bytes, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        word = LowerAsciiWord(word);
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < n; ++i)
        bytes[i] = LowerAscii(bytes[i]);
}

} // namespace

std::vector<uint8_t> PreparePattern(std::span<const uint8_t> bytes, bool ignoreCase, bool isText) {
    (void)isText;
    std::vector<uint8_t> pattern(bytes.begin(), bytes.end());
    if (ignoreCase)
        LowerAscii(pattern.data(), pattern.size());
    return pattern;
}

ByteFinder::ByteFinder(std::span<const uint8_t> pattern, bool ignoreCase)
    : pattern_(PreparePattern(pattern, ignoreCase, false)), ignoreCase_(ignoreCase) {}

int64_t ByteFinder::Find(const IByteSource& source, uint64_t from, uint64_t to) const {
    int64_t found = -1;
    Scan(source, from, to, [&](uint64_t at) {
        found = static_cast<int64_t>(at);
        return false;
    });
    return found;
}

std::vector<uint64_t> ByteFinder::FindAll(const IByteSource& source, uint64_t from) const {
    std::vector<uint64_t> found;
    if (source.Size() > 0)
        Scan(source, from, source.Size() - 1, [&](uint64_t at) {
            found.push_back(at);
            return true;
        });
    return found;
}

bool ByteFinder::Scan(const IByteSource& source, uint64_t from, uint64_t to,
                      const std::function<bool(uint64_t)>& onMatch, const ScanProgress& progress) const {
    const size_t len = pattern_.size();
    if (len == 0 || source.Size() == 0)
        return true;
    const uint64_t limit = std::min(to, source.Size() - 1) + 1; // a match must end before limit
    std::vector<uint8_t> buffer;
    uint64_t pos = from;
    while (pos < limit && limit - pos >= len) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kChunkSize + len - 1, limit - pos));
        std::span<const uint8_t> chunk = ignoreCase_ ? std::span<const uint8_t>{} : source.View(pos, n);
        if (chunk.size() != n) {
            buffer.resize(n);
            source.Read(pos, n, buffer.data());
            if (ignoreCase_)
                LowerAscii(buffer.data(), n);
            chunk = buffer;
        }
        // Matches starting in chunk[0 .. n - len] lie wholly inside it.
        size_t at = 0;
        while (at + len <= n) {
            const void* hit = len == 1 ? std::memchr(chunk.data() + at, pattern_[0], n - at)
                                       : ::memmem(chunk.data() + at, n - at, pattern_.data(), len);
            if (!hit)
                break;
            const size_t index = static_cast<size_t>(static_cast<const uint8_t*>(hit) - chunk.data());
            if (!onMatch(pos + index))
                return true;
            at = index + len;
        }
        // Resume behind the last match, or where a match could still reach past this chunk.
        pos += std::max(at, n - (len - 1));
        if (progress && pos < limit && progress(pos))
            return false;
    }
    return true;
}

} // namespace bytrelle
