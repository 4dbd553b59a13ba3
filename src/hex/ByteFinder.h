#pragma once
// Searching a byte source for a pattern. The source is scanned in large chunks that
// overlap by the pattern's length less one, so a match across a chunk border is found
// like any other; inside a chunk the C library's memmem does the work. Ignoring case
// lower-cases the ASCII letters of the pattern and of each chunk before comparing.
#include "hex/ByteSource.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace bytrelle {

// The pattern as a search compares it: ASCII letters lower-cased when ignoring case. The
// document translates no characters, so text and hex patterns are prepared alike.
std::vector<uint8_t> PreparePattern(std::span<const uint8_t> bytes, bool ignoreCase, bool isText);

// Told the offset a scan has reached after each chunk; returning true stops the scan.
using ScanProgress = std::function<bool(uint64_t offset)>;

class ByteFinder {
public:
    ByteFinder(std::span<const uint8_t> pattern, bool ignoreCase);

    // The lowest offset >= from of a match that ends at or before `to` (inclusive), or -1.
    // An empty pattern matches nowhere.
    int64_t Find(const IByteSource& source, uint64_t from, uint64_t to) const;

    // The offsets of the matches from `from` on, each search resuming behind the last
    // match, so they never overlap; in ascending order.
    std::vector<uint64_t> FindAll(const IByteSource& source, uint64_t from) const;

    // Calls onMatch for each non-overlapping match in from ... to, in ascending order, and
    // stops when it returns false. Between chunks it asks progress (when given) whether to go
    // on; returns false exactly when progress stopped the scan.
    bool Scan(const IByteSource& source, uint64_t from, uint64_t to,
              const std::function<bool(uint64_t)>& onMatch, const ScanProgress& progress = {}) const;

private:
    std::vector<uint8_t> pattern_;
    bool ignoreCase_;
};

} // namespace bytrelle
