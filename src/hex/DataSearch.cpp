/*
 * Runs find and replace on a hex document in three steps. A constructor takes a snapshot, the
 * start offset and the prepared pattern; Scan reads only that snapshot and records match offsets;
 * Apply then selects or replaces in the document. Scan has to run before Apply, and the document
 * must still hold the snapshot's bytes by then, since the offsets refer to them.
 */
#include "hex/DataSearch.h"

#include "hex/HexDocument.h"
#include "hex/HexMessages.h"

#include <algorithm>

namespace bytrelle {

namespace {

// A length of 0 fits too, so an empty replacement passes.
bool FitsUnits(std::size_t length) { return length % HexDocument::kBytesPerUnit == 0; }

// A negative caret offset counts as the start of the data.
uint64_t StartAtCaret(const HexDocument& document) {
    return static_cast<uint64_t>(std::max<int64_t>(document.CaretOffset(), 0));
}

} // namespace

// --- Find Next ------------------------------------------------------------------------------

FindNextSearch::FindNextSearch(const HexDocument& document, const FindDataOptions& options)
    : ignoreCase_(options.IgnoreCase) {
    // bytes_ stays null here, which makes Scan and Apply do nothing instead of reporting that no
    // match was found.
    if (options.Data.empty())
        return;
    from_ = StartAtCaret(document);
    // A one-byte match leaves the caret on the match itself, so without this step the next search
    // would find the same byte again.
    if (options.Data.size() == 1 && document.SelectionCount() == 1)
        ++from_;
    if (from_ >= document.DataSize()) {
        // The pattern stays empty but the snapshot is still taken, so Apply reports that there is
        // no match.
        from_ = document.DataSize(); // nothing left to search: no match
    } else {
        pattern_ = HexDocument::PreparePattern(options.Data, options.IgnoreCase, options.IsText);
        if (!FitsUnits(pattern_.size()))
            throw DataSearchError(hexmsg::kSearchSizeNotMultiple);
    }
    bytes_ = document.Snapshot();
}

uint64_t FindNextSearch::End() const { return bytes_ ? bytes_->Size() : 0; }

bool FindNextSearch::Scan(const ScanProgress& progress) {
    match_ = -1;
    // The size check also keeps Size() - 1 below from wrapping around.
    if (!bytes_ || pattern_.empty() || bytes_->Size() == 0)
        return true;
    return ByteFinder(pattern_, ignoreCase_)
        .Scan(*bytes_, from_, bytes_->Size() - 1,
              [this](uint64_t at) {
                  match_ = static_cast<int64_t>(at);
                  return false;
              },
              progress);
}

void FindNextSearch::Apply(HexDocument& document) const {
    if (!bytes_)
        return;
    if (match_ < 0)
        throw DataSearchError(hexmsg::kNoMatchFound);
    const auto last = match_ + static_cast<int64_t>(pattern_.size()) - 1;
    // A 4-byte match at 8 is selected from 8 to 11, then turned round to run from 11 to 8.
    document.SetSelectionStart(match_);
    document.SetSelectionEnd(last);
    // The caret stands on the last byte of the match: the next search starts there.
    document.SetSelectionStart(last);
    document.SetSelectionEnd(match_);
}

// --- Replace --------------------------------------------------------------------------------

ReplaceSearch::ReplaceSearch(const HexDocument& document, const ReplaceDataOptions& options)
    : bytes_(document.Snapshot()),
      pattern_(HexDocument::PreparePattern(options.FindData, options.IgnoreCase, options.FindIsText)),
      replacement_(HexDocument::PreparePattern(options.ReplaceData, false, options.ReplaceIsText)),
      ignoreCase_(options.IgnoreCase), all_(options.ReplaceAll),
      from_(options.ReplaceAll ? 0 : StartAtCaret(document)) {
    if (!FitsUnits(pattern_.size()))
        throw DataSearchError(hexmsg::kSearchSizeNotMultiple);
    if (!FitsUnits(replacement_.size()))
        throw DataSearchError(hexmsg::kReplaceSizeNotMultiple);
}

uint64_t ReplaceSearch::End() const { return bytes_->Size(); }

// Returns false when progress stopped the scan. matches_ then holds just the matches found up to
// that point, and Apply cannot tell them from a full result, so the caller has to look at the
// return value.
bool ReplaceSearch::Scan(const ScanProgress& progress) {
    matches_.clear();
    if (pattern_.empty() || from_ >= bytes_->Size())
        return true;
    return ByteFinder(pattern_, ignoreCase_)
        .Scan(*bytes_, from_, bytes_->Size() - 1,
              [this](uint64_t at) {
                  matches_.push_back(at);
                  // Goes on for replace all; otherwise the first match ends the scan.
                  return all_;
              },
              progress);
}

uint64_t ReplaceSearch::Apply(HexDocument& document) const {
    if (matches_.empty())
        throw DataSearchError(hexmsg::kNoMatchFound);
    // The offsets ascend and do not overlap, as ByteFinder reports them, and each match is as long
    // as the pattern.
    document.ReplaceMatches(matches_, pattern_.size(), replacement_);
    return matches_.size();
}

// --- In one go --------------------------------------------------------------------------------

void FindNextInDocument(HexDocument& document, const FindDataOptions& options) {
    FindNextSearch search(document, options);
    // No progress hook is passed, so nothing can stop the scan early and its result needs no
    // check.
    search.Scan();
    search.Apply(document);
}

uint64_t ReplaceInDocument(HexDocument& document, const ReplaceDataOptions& options) {
    ReplaceSearch search(document, options);
    search.Scan();
    return search.Apply(document);
}

std::string ReplacementsText(uint64_t count) {
    std::string text = hexmsg::kReplacements;
    // The message must contain %d: if find came back with npos, replace would throw
    // std::out_of_range.
    text.replace(text.find("%d"), 2, std::to_string(count));
    return text;
}

} // namespace bytrelle
