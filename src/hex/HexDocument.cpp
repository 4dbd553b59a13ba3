/*
 * Keeps the bytes, history, caret and selection of one hex editor in step. Edits of one range go
 * through Edit, which changes the piece table, records the change, notifies the data handlers and
 * then moves the caret; ReplaceMatches, Undo and Redo follow the same order themselves. Loads meet
 * in Replace, which resets all state that belongs to the old data. The caret and selection end
 * change in MoveCaret alone, so its handlers miss no move. Saving goes through SaveBytesToFile and
 * then switches the table to the new file where possible.
 */
#include "hex/HexDocument.h"

#include "hex/ByteFinder.h"
#include "hex/FileByteSource.h"
#include "hex/FileSaver.h"
#include "hex/HexMessages.h"
#include "hex/MemoryByteSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace bytrelle {

HexDocument::HexDocument() = default;
HexDocument::~HexDocument() = default;

// --- Loading and saving

void HexDocument::LoadFile(const std::string& path) {
    // Opened before anything is replaced, so that a file that cannot be opened leaves the document
    // as it was.
    auto file = std::make_shared<FileByteSource>(path);
    Replace(file, path, file);
    // Has to follow Replace, which resets opened_.
    opened_ = file_->Opened();
}

void HexDocument::LoadStream(std::istream& in) {
    std::vector<uint8_t> bytes;
    char buffer[1 << 16];
    // The last, short read fails but still delivers bytes, hence the look at gcount. For 70000
    // bytes the reads give 65536, then 4464 with the stream failed, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad())
        throw std::runtime_error("Cannot read the data stream");
    LoadBytes(std::move(bytes));
}

void HexDocument::LoadBytes(std::vector<uint8_t> bytes) {
    Replace(std::make_shared<MemoryByteSource>(std::move(bytes)), "", nullptr);
}

void HexDocument::Replace(std::shared_ptr<const IByteSource> base, std::string fileName,
                          std::shared_ptr<const FileByteSource> file) {
    // Taken before the reset, as the notification needs the old size.
    const uint64_t oldSize = DataSize();
    table_.Reset(std::move(base));
    history_.Clear();
    bookmarks_.Clear();
    fileName_ = std::move(fileName);
    file_ = std::move(file);
    opened_.reset();
    modified_ = false;
    // Sent once all members describe the new data, since handlers may query the document. The
    // caret follows afterwards, so these handlers still see the old one.
    NotifyDataChanged({0, oldSize, DataSize()});
    MoveCaret(0, -1);
}

void HexDocument::SaveStream(std::ostream& out) const {
    constexpr size_t kBlock = 1 << 20;
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kBlock, DataSize())));
    for (uint64_t offset = 0; offset < DataSize();) {
        const size_t n = Bytes().Read(offset, buffer.size(), buffer.data());
        out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(n));
        if (!out)
            throw std::runtime_error("Cannot write the data stream");
        offset += n;
    }
}

bool HexDocument::SaveFile(const std::string& path, const HardLinkQuestion& askHardLinks) {
    SaveOptions options;
    // Only a save under the document's own name passes on what the file was when last loaded or
    // saved; for another name there is no earlier state to compare with.
    if (path == fileName_)
        options.opened = opened_;
    options.askHardLinks = askHardLinks;
    const std::optional<SavedFile> saved = SaveBytesToFile(Bytes(), path, options);
    if (!saved)
        return false;
    // Holds even when the reopening below fails, so that the next save compares with the file just
    // written.
    opened_ = OpenedFile{saved->path, saved->identity};
    // Read from the new file from now on, so that nothing refers to the one it replaced.
    // Should it not open, or be changed already, the old pieces still read correctly from
    // the replaced file (and the next save sees the change).
    try {
        auto file = std::make_shared<FileByteSource>(saved->path);
        // A different identity means that the file at the path is no longer the one just written,
        // so its bytes must not back the table.
        if (file->Opened().identity == saved->identity) {
            opened_ = file->Opened();
            table_.Reset(file);
            file_ = std::move(file);
        }
    } catch (const std::runtime_error&) {
    }
    fileName_ = path;
    SetModified(false);
    // No byte differs, but the handlers still run, with an empty change.
    NotifyDataChanged({});
    return true;
}

bool HexDocument::FileExists() const {
    std::error_code ec;
    // With an error code the test does not throw; a failure counts as a missing file.
    return !fileName_.empty() && std::filesystem::exists(fileName_, ec);
}

bool HexDocument::FileChangedOnDisk() const {
    // Asks the open file first, then looks at the path: a file replaced at its name can leave the
    // open one untouched.
    if (file_ && file_->ChangedOnDisk())
        return true;
    if (!opened_)
        return false;
    // lstat, not stat, so that a link put at the name is seen itself and not followed to its
    // target.
    struct stat st {};
    if (::lstat(opened_->path.c_str(), &st) != 0)
        return false; // deleted: nothing there to lose
    return S_ISLNK(st.st_mode) || !(FileIdentity::Of(st) == opened_->identity);
}

// --- The bytes

std::vector<uint8_t> HexDocument::BytesAt(uint64_t p, size_t n) const {
    // Checked before the vector is made, so that a huge n throws std::out_of_range instead of
    // asking for the memory.
    CheckRange(p, n);
    std::vector<uint8_t> bytes(n);
    Bytes().Read(p, n, bytes.data());
    return bytes;
}

void HexDocument::SetModified(bool modified) {
    modified_ = modified;
    if (!modified) {
        history_.Clear();
        table_.Settle();
    }
}

bool HexDocument::WorthSaving() const { return modified_ && (DataSize() > 0 || FileExists()); }

// --- Caret and selection

void HexDocument::SetCaretOffset(int64_t offset) { MoveCaret(Clamp(offset), -1); }

void HexDocument::SetSelectionStart(int64_t p) {
    if (p < 0 || static_cast<uint64_t>(p) >= DataSize())
        throw std::out_of_range(hexmsg::kInvalidSelectionStart);
    MoveCaret(p, -1);
}

void HexDocument::SetSelectionEnd(int64_t q) {
    if (q < -1 || (q >= 0 && static_cast<uint64_t>(q) >= DataSize()))
        throw std::out_of_range(hexmsg::kInvalidSelectionEnd);
    MoveCaret(caret_, q);
}

int64_t HexDocument::SelectionStart() const {
    return selectionEnd_ < 0 ? caret_ : std::min(caret_, selectionEnd_);
}

int64_t HexDocument::SelectionEnd() const {
    return selectionEnd_ < 0 ? caret_ : std::max(caret_, selectionEnd_);
}

uint64_t HexDocument::SelectionCount() const {
    // Both ends belong to the selection: caret 7 and end 3 make 5 bytes, and an end equal to the
    // caret makes 1.
    return selectionEnd_ < 0 ? 0 : static_cast<uint64_t>(SelectionEnd() - SelectionStart()) + 1;
}

void HexDocument::SelectAll() {
    if (DataSize() > 0)
        MoveCaret(0, static_cast<int64_t>(DataSize() - 1));
}

int64_t HexDocument::Seek(int64_t amount, SeekOrigin origin) {
    if (DataSize() == 0)
        return caret_;
    const int64_t last = static_cast<int64_t>(DataSize() - 1);
    // With 100 bytes and the caret at 90, an amount of 20 is cut to 9 and gives 99; an amount of
    // -95 is below -90 and gives 0.
    const int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Caret ? caret_ : last;
    // Clamped before adding, so that no amount can overflow.
    const int64_t target = amount >= 0 ? base + std::min(amount, last - base)
                                       : (amount < -base ? 0 : base + amount);
    MoveCaret(target, -1);
    return caret_;
}

void HexDocument::MoveCaret(int64_t caret, int64_t selectionEnd) {
    // Handlers run only for a real change, so setting the same position again is silent.
    if (caret == caret_ && selectionEnd == selectionEnd_)
        return;
    caret_ = caret;
    selectionEnd_ = selectionEnd;
    caretMoved_.Notify();
}

int64_t HexDocument::Clamp(int64_t offset) const {
    // Empty data has no last byte, and DataSize() - 1 would wrap, so the caret stays at 0.
    const int64_t last = DataSize() == 0 ? 0 : static_cast<int64_t>(DataSize() - 1);
    return std::clamp<int64_t>(offset, 0, last);
}

void HexDocument::CheckRange(uint64_t offset, uint64_t count) const {
    // Written as a subtraction because offset + count could wrap; the first test keeps the
    // subtraction from wrapping. For 10 bytes, offset 10 with count 0 passes, offset 8 with count
    // 3 does not.
    if (offset > DataSize() || count > DataSize() - offset) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, hexmsg::kInvalidRange,
                      static_cast<unsigned long long>(count), static_cast<unsigned long long>(offset));
        throw std::out_of_range(buffer);
    }
}

// --- Edits

void HexDocument::DeleteSelection() {
    if (SelectionCount() == 0)
        return;
    const int64_t start = SelectionStart();
    // When the tail goes, Edit clamps the caret to the new last byte: deleting bytes 8 and 9 of 10
    // leaves it at 7.
    Edit(static_cast<uint64_t>(start), SelectionCount(), {}, start);
}

void HexDocument::ReplaceSelection(std::span<const uint8_t> bytes) {
    const int64_t start = SelectionStart();
    Edit(static_cast<uint64_t>(start), SelectionCount(), bytes, start);
}

void HexDocument::WriteValue(uint64_t offset, std::span<const uint8_t> bytes) {
    if (offset > DataSize() || bytes.size() > DataSize() - offset) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, hexmsg::kInvalidWrite,
                      static_cast<unsigned>(bytes.size()), static_cast<unsigned long long>(offset));
        throw std::out_of_range(buffer);
    }
    // Edit drops the selection, so both values are kept here to be put back.
    const int64_t caret = caret_, selectionEnd = selectionEnd_;
    Edit(offset, bytes.size(), bytes, caret);
    MoveCaret(caret, selectionEnd); // overwriting keeps the size, and so the selection
}

void HexDocument::InsertBytes(uint64_t offset, std::span<const uint8_t> bytes) {
    CheckRange(offset, 0);
    // An insert at the very end asks for an offset behind the data, which Edit clamps: 2 bytes
    // added to 10 ask for 12 and get 11.
    Edit(offset, 0, bytes, static_cast<int64_t>(offset + bytes.size()));
}

void HexDocument::EraseBytes(uint64_t offset, uint64_t count) {
    CheckRange(offset, count);
    Edit(offset, count, {}, static_cast<int64_t>(offset));
}

uint64_t HexDocument::ReplaceAll(std::span<const uint8_t> pattern,
                                 std::span<const uint8_t> replacement, uint64_t from,
                                 bool ignoreCase) {
    // The matches are all found before the first change, so the offsets refer to the present data,
    // as ReplaceMatches requires.
    const std::vector<uint64_t> matches = ByteFinder(pattern, ignoreCase).FindAll(Bytes(), from);
    ReplaceMatches(matches, pattern.size(), replacement);
    return matches.size();
}

void HexDocument::ReplaceMatches(std::span<const uint64_t> offsets, uint64_t length,
                                 std::span<const uint8_t> replacement) {
    if (offsets.empty())
        return;
    uint64_t free = 0; // the first offset a further match may start at
    // The whole list is checked before anything changes, so that a bad offset leaves data and
    // history alone.
    for (const uint64_t offset : offsets) {
        CheckRange(offset, length);
        if (offset < free || length == 0) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, hexmsg::kInvalidRange,
                          static_cast<unsigned long long>(length), static_cast<unsigned long long>(offset));
            throw std::out_of_range(buffer);
        }
        // With length 3, a match at 4 sets this to 7, so a next one at 6 is refused as
        // overlapping.
        free = offset + length;
    }
    history_.Record(table_.ReplaceEach(offsets, length, replacement));
    modified_ = true;
    // One range covers the first to the last match, with the untouched bytes between them. Offsets
    // 10, 20 and 30 with length 2 and a 5-byte replacement remove 22 bytes and insert 22 - 6 + 15
    // = 31.
    const uint64_t span = offsets.back() + length - offsets.front();
    NotifyDataChanged({offsets.front(), span, span - offsets.size() * length +
                                                  offsets.size() * replacement.size()});
    // The caret goes to the last replacement, which earlier ones have shifted.
    const auto shift = static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(length);
    // With the numbers above, the last replacement starts at 30 + 3 * 2 = 36.
    const auto last = static_cast<int64_t>(offsets.back()) +
                      shift * static_cast<int64_t>(offsets.size() - 1);
    MoveCaret(Clamp(last), -1);
}

void HexDocument::Edit(uint64_t offset, uint64_t eraseLength, std::span<const uint8_t> bytes,
                       int64_t caretAfter) {
    // An edit that changes nothing must not leave an empty step in the history or set the modified
    // flag.
    if (eraseLength == 0 && bytes.empty())
        return;
    history_.Record(table_.Replace(offset, eraseLength, bytes));
    modified_ = true;
    NotifyDataChanged({offset, eraseLength, bytes.size()});
    // Clamped after the change, so the limit is the new size.
    MoveCaret(Clamp(caretAfter), -1);
}

void HexDocument::Undo() {
    if (!CanUndo())
        return;
    const PieceChange& change = history_.TakeUndo();
    table_.Undo(change);
    AfterHistoryStep(change, true);
}

void HexDocument::Redo() {
    if (!CanRedo())
        return;
    const PieceChange& change = history_.TakeRedo();
    table_.Redo(change);
    AfterHistoryStep(change, false);
}

// The pieces from change.index on went from one list to the other: that is the range changed.
void HexDocument::AfterHistoryStep(const PieceChange& change, bool undone) {
    modified_ = true;
    // The sums take in whole pieces, so the range reported can be wider than the bytes that were
    // edited.
    uint64_t before = 0;
    uint64_t after = 0;
    for (const Piece& piece : change.before)
        before += piece.length;
    for (const Piece& piece : change.after)
        after += piece.length;
    const uint64_t start = table_.PieceStart(change.index);
    // Undoing takes out the pieces of `after` and puts back those of `before`, so the two lengths
    // swap roles.
    NotifyDataChanged(undone ? BytesChange{start, after, before} : BytesChange{start, before, after});
    MoveCaret(Clamp(static_cast<int64_t>(change.offset)), -1);
}

// --- Clipboard

void HexDocument::Copy(Clipboard& clipboard) const {
    if (SelectionCount() > 0)
        clipboard.SetBytes(BytesAt(static_cast<uint64_t>(SelectionStart()), SelectionCount()));
}

void HexDocument::Cut(Clipboard& clipboard) {
    // Has to come first, as the deletion drops the selection. With nothing selected, both calls do
    // nothing.
    Copy(clipboard);
    DeleteSelection();
}

void HexDocument::Paste(const Clipboard& clipboard) {
    const std::vector<uint8_t> bytes = clipboard.Bytes();
    // An empty clipboard leaves the selection in place instead of deleting it.
    if (bytes.empty())
        return;
    const int64_t start = SelectionStart();
    Edit(static_cast<uint64_t>(start), SelectionCount(), bytes,
         start + static_cast<int64_t>(bytes.size()));
}

// --- Find

std::vector<uint8_t> HexDocument::PreparePattern(std::span<const uint8_t> bytes, bool ignoreCase,
                                                 bool isText) {
    return bytrelle::PreparePattern(bytes, ignoreCase, isText);
}

int64_t HexDocument::Find(std::span<const uint8_t> pattern, int64_t from, int64_t to,
                          bool ignoreCase) const {
    // A negative `to` has to be answered here, since the cast below would turn it into a huge
    // bound.
    if (to < 0 || from > to)
        return -1;
    return ByteFinder(pattern, ignoreCase)
        .Find(Bytes(), static_cast<uint64_t>(std::max<int64_t>(from, 0)), static_cast<uint64_t>(to));
}

// --- Bookmarks, offsets, notifications

bool HexDocument::GotoBookmark(int i) {
    const int64_t offset = bookmarks_.Get(i);
    if (offset < 0)
        return false;
    // Edits do not move bookmarks, so erasing can leave one behind the end: with 100 bytes and a
    // bookmark at 90, erasing 20 leaves 80.
    if (static_cast<uint64_t>(offset) >= DataSize()) {
        bookmarks_.Unset(i);
        return false;
    }
    MoveCaret(offset, -1);
    return true;
}

std::string HexDocument::FormatOffset(uint64_t offset) const {
    return offsetFormat_.Format(offset, DataSize() == 0 ? 0 : DataSize() - 1);
}

void HexDocument::NotifyDataChanged(BytesChange change) {
    // Stored first, because Notify passes no arguments and handlers read the change from
    // LastChange().
    lastChange_ = change;
    dataChanged_.Notify();
}

void HexDocument::RemoveHandler(int id) {
    caretMoved_.Remove(id);
    dataChanged_.Remove(id);
}

} // namespace bytrelle
