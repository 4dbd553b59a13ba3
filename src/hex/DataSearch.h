#pragma once
// Find Next and Replace of the data editor over a hex document: where a search starts, what a
// match selects, what a replacement changes, and which message the user gets.
//
// Each search runs in three steps, so that the long part can run on another thread and be
// cancelled: the constructor reads the document (caret, pattern) and takes a snapshot of its
// bytes; Scan reads only that snapshot; Apply carries the result into the document. The
// document must not change between the constructor and Apply.
#include "hex/ByteFinder.h"
#include "hex/ByteSource.h"
#include "hex/DataSearchOptions.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bytrelle {

class HexDocument;

// Why a search or replacement did not go through; what() is the text the user is shown.
class DataSearchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Searches Data from the caret (one further when a one-byte pattern sits on a one-byte
// selection). A match at p is selected from p to its last byte, with the caret on the last
// byte, so the next search finds a match overlapping this one. Nothing happens for empty Data.
class FindNextSearch {
public:
    // Throws DataSearchError when the pattern is no whole number of units.
    FindNextSearch(const HexDocument& document, const FindDataOptions& options);

    // The offsets the scan runs over, for a progress bar: it starts at From() and ends before End().
    uint64_t From() const { return from_; }
    uint64_t End() const;
    // Looks for the match; false when progress cancelled the scan (Apply must not follow).
    bool Scan(const ScanProgress& progress = {});
    // Selects the match; throws DataSearchError "No match found." when there is none.
    void Apply(HexDocument& document) const;

private:
    std::shared_ptr<const IByteSource> bytes_; // nullptr: nothing to search
    std::vector<uint8_t> pattern_;
    bool ignoreCase_ = false;
    uint64_t from_ = 0;
    int64_t match_ = -1;
};

// Replaces the first match from the caret or, with ReplaceAll, every match from offset 0, each
// search resuming behind the last match; all of it is one step of the document's history.
class ReplaceSearch {
public:
    // Throws DataSearchError when the pattern or the replacement is no whole number of units.
    ReplaceSearch(const HexDocument& document, const ReplaceDataOptions& options);

    uint64_t From() const { return from_; }
    uint64_t End() const;
    // Collects the matches; false when progress cancelled the scan (Apply must not follow).
    bool Scan(const ScanProgress& progress = {});
    // Makes the replacements and returns their number; throws DataSearchError "No match
    // found." when there was nothing to replace.
    uint64_t Apply(HexDocument& document) const;

private:
    std::shared_ptr<const IByteSource> bytes_;
    std::vector<uint8_t> pattern_;
    std::vector<uint8_t> replacement_;
    bool ignoreCase_ = false;
    bool all_ = false;
    uint64_t from_ = 0;
    std::vector<uint64_t> matches_;
};

// Both in one go, on the calling thread.
void FindNextInDocument(HexDocument& document, const FindDataOptions& options);
uint64_t ReplaceInDocument(HexDocument& document, const ReplaceDataOptions& options);

// "%d replacemets." with the count: what the user is told after Replace All.
std::string ReplacementsText(uint64_t count);

} // namespace bytrelle
