/*
 * Runs find next and replace on a HexDocument and tells the user the outcome through the
 * UserInterface. Both prepare a byte pattern, refuse one that does not fill whole units, and
 * search from the caret to the last byte; ReplaceAll starts at offset 0 instead. The document's
 * selection carries the state between runs: find next leaves its match selected, and the caret
 * there is where the next search begins.
 */
#include "ui/dataeditor/DataSearch.h"

#include "hex/HexDocument.h"
#include "ui/dialogs/UserInterface.h"
#include "ui/dataeditor/DataEditorMessages.h"

#include <algorithm>
#include <stdexcept>

namespace bytrelle {

namespace {

bool FitsUnits(std::size_t length) { return length % HexDocument::kBytesPerUnit == 0; }

// Gives -1 for an empty document; both callers compare start with DataSize first, so Find is not
// reached then.
int64_t LastByte(const HexDocument& document) {
    return static_cast<int64_t>(document.DataSize()) - 1;
}

} // namespace

void FindNextInDocument(HexDocument& document, const FindDataOptions& options, UserInterface& ui) {
    if (options.Data.empty())
        return;
    int64_t start = std::max<int64_t>(document.CaretOffset(), 0);
    // A one-byte match selected at 5 has its caret on 5 as well; starting at 6 keeps the search
    // from finding it again.
    if (options.Data.size() == 1 && document.SelectionCount() == 1)
        ++start;
    int64_t match = -1;
    if (start < static_cast<int64_t>(document.DataSize())) {
        const auto pattern =
            HexDocument::PreparePattern(options.Data, options.IgnoreCase, options.IsText);
        if (!FitsUnits(pattern.size())) {
            ui.ShowError(editormsg::kSearchSizeNotMultiple);
            return;
        }
        match = document.Find(pattern, start, LastByte(document), options.IgnoreCase);
    }
    if (match < 0) {
        ui.ShowError(editormsg::kNoMatchFound);
        return;
    }
    const auto last = match + static_cast<int64_t>(options.Data.size()) - 1;
    document.SetSelectionStart(match);
    document.SetSelectionEnd(last);
    // The caret stands on the last byte of the match: the next search starts there.
    document.SetSelectionStart(last);
    document.SetSelectionEnd(match);
}

std::uint64_t ReplaceInDocument(HexDocument& document, const ReplaceDataOptions& options,
                                UserInterface& ui) {
    const auto pattern =
        HexDocument::PreparePattern(options.FindData, options.IgnoreCase, options.FindIsText);
    const auto replacement =
        HexDocument::PreparePattern(options.ReplaceData, false, options.ReplaceIsText);
    int64_t start = options.ReplaceAll ? 0 : std::max<int64_t>(document.CaretOffset(), 0);
    if (!FitsUnits(pattern.size())) {
        ui.ShowError(editormsg::kSearchSizeNotMultiple);
        return 0;
    }
    if (!FitsUnits(replacement.size())) {
        ui.ShowError(editormsg::kReplaceSizeNotMultiple);
        return 0;
    }
    std::uint64_t count = 0;
    // DataSize is read anew on each pass, as a replacement of another length changes it. An empty
    // pattern skips the loop and ends in the throw below.
    while (!pattern.empty() && start < static_cast<int64_t>(document.DataSize())) {
        const int64_t match = document.Find(pattern, start, LastByte(document), options.IgnoreCase);
        if (match < 0)
            break;
        ++count;
        document.SetSelectionStart(match);
        document.SetSelectionEnd(match + static_cast<int64_t>(pattern.size()) - 1);
        if (replacement.empty())
            document.DeleteSelection();
        else
            document.ReplaceSelection(replacement);
        // Goes on behind the inserted bytes, so they are not searched themselves: after one byte
        // at 3 is replaced by two, the search continues at 5. After a deletion it continues at
        // match, where the following bytes now stand.
        start = match + static_cast<int64_t>(replacement.size());
        if (!options.ReplaceAll)
            break;
    }
    if (count == 0)
        throw std::runtime_error(editormsg::kNoMatchFound);
    if (options.ReplaceAll)
        ui.ShowInformation(ReplacementsText(count));
    return count;
}

std::string ReplacementsText(std::uint64_t count) {
    // The text must contain "%d": without it find returns npos and replace throws
    // std::out_of_range.
    std::string text = editormsg::kReplacements;
    text.replace(text.find("%d"), 2, std::to_string(count));
    return text;
}

} // namespace bytrelle
