#pragma once
// The data of one hex editor: its bytes (a piece table over the loaded file or stream), the
// edit history, caret and selection, bookmarks and the offset format. No widgets: the view
// draws what this class holds and forwards the user's input to it.
//
// Caret and selection: the caret is an offset in 0 ... size - 1 (0 when there is no data)
// and is the anchor of the selection; a selection end of -1 means nothing is selected,
// otherwise the bytes between the caret and the selection end, both included, are. The
// caret-moved handlers run after every change of either, whoever caused it.
//
// Settings: 16 bytes per row, insert mode, 1 byte per unit, no nibble swapping and no
// character translation (text patterns are the bytes as typed).
#include "hex/Bookmarks.h"
#include "hex/ByteSource.h"
#include "hex/Clipboard.h"
#include "hex/EditHistory.h"
#include "hex/FileIdentity.h"
#include "hex/FileSaver.h"
#include "hex/Notifier.h"
#include "hex/OffsetFormat.h"
#include "hex/PieceTable.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bytrelle {

class FileByteSource;

enum class SeekOrigin { Start, Caret, End };

class HexDocument {
public:
    static constexpr int kBytesPerRow = 16;
    static constexpr int kBytesPerUnit = 1;
    static constexpr bool kInsertMode = true;
    static constexpr bool kSwapNibbles = false;

    HexDocument();
    ~HexDocument();

    // --- Loading and saving. A load replaces the data, empties the history, clears the
    // modified flag and the bookmarks and puts the caret at 0; a failed load changes nothing.

    // The file is opened, not read: its bytes stay where they are until they are needed.
    // Throws std::runtime_error "Cannot open file \"NAME\": REASON".
    void LoadFile(const std::string& path);
    void LoadStream(std::istream& in);
    void LoadBytes(std::vector<uint8_t> bytes);
    void SaveStream(std::ostream& out) const;
    // Replaces the file at path with the data (see FileSaver.h). Afterwards the document
    // reads from the saved file, FileName() is path and the document is unmodified. On
    // failure it throws std::runtime_error, and file and document are as they were.
    // Saving to FileName() writes to the file found there when it was loaded or last saved,
    // and only while it is unchanged: when another program has rewritten, truncated or
    // replaced it (or put a link at the name), FileChangedError "Cannot save \"NAME\":
    // Changed by another program since it was opened" and nothing is written; the data can
    // still be saved elsewhere. askHardLinks is asked when the file has other hard links;
    // returns false, changing nothing, when it answers Cancel.
    bool SaveFile(const std::string& path, const HardLinkQuestion& askHardLinks = {});
    // The file last loaded or saved; empty for data loaded from a stream.
    const std::string& FileName() const { return fileName_; }
    bool FileExists() const;
    // True when the file last loaded or saved is no longer as it was then: rewritten,
    // truncated, or replaced at its name. Reading bytes not yet read from a file rewritten or
    // truncated throws FileChangedError "Cannot read file \"NAME\": Changed by another
    // program since it was opened". A file that was deleted is not a change (a save makes it
    // again).
    bool FileChangedOnDisk() const;

    // --- The bytes.
    uint64_t DataSize() const { return table_.Size(); }
    // Live read access; valid until the next edit. Use Snapshot() to keep the bytes.
    const IByteSource& Bytes() const { return table_.Bytes(); }
    // An immutable copy of the present bytes that shares their storage.
    std::shared_ptr<const IByteSource> Snapshot() const { return table_.Snapshot(); }
    // n bytes from p; throws std::out_of_range when they are not all within the data.
    std::vector<uint8_t> BytesAt(uint64_t p, size_t n) const;
    // True when the byte at offset was changed by an edit since the modified flag was cleared.
    bool IsChanged(uint64_t offset) const { return table_.IsChanged(offset); }

    bool Modified() const { return modified_; }
    // Setting it marks the data modified; clearing it also empties the undo history and
    // forgets which bytes were changed.
    void SetModified(bool modified);
    // Modified, and there is something to save: data, or a file to replace.
    bool WorthSaving() const;

    // --- Caret and selection.
    int64_t CaretOffset() const { return caret_; }
    void SetCaretOffset(int64_t offset); // clamped; drops the selection
    // Caret to p, selection dropped; throws std::out_of_range "Invalid selection start"
    // unless 0 <= p < size.
    void SetSelectionStart(int64_t p);
    // Selects from the caret to q (-1: nothing); throws std::out_of_range "Invalid selection
    // end" unless -1 <= q < size.
    void SetSelectionEnd(int64_t q);
    // The lower and upper end of the selection; both the caret when nothing is selected.
    int64_t SelectionStart() const;
    int64_t SelectionEnd() const;
    uint64_t SelectionCount() const;
    void SelectAll();
    // Caret to amount bytes from the start, the caret or the last byte (amount <= 0 to go
    // back from it), clamped to the data; nothing happens without data. Returns the caret.
    int64_t Seek(int64_t amount, SeekOrigin origin);

    // --- Edits. Each is one step of the history and sets the modified flag.
    void DeleteSelection();
    // The selection (or, with nothing selected, the empty range at the caret) becomes bytes.
    void ReplaceSelection(std::span<const uint8_t> bytes);
    // Overwrites bytes in place at offset; throws std::out_of_range when they do not fit.
    void WriteValue(uint64_t offset, std::span<const uint8_t> bytes);
    // General edits for typing: offset may be DataSize() for an insert at the end.
    void InsertBytes(uint64_t offset, std::span<const uint8_t> bytes);
    void EraseBytes(uint64_t offset, uint64_t count);
    // Replaces every match from `from` on, each search resuming behind the last replacement,
    // as one step of the history. Returns the number of replacements.
    uint64_t ReplaceAll(std::span<const uint8_t> pattern, std::span<const uint8_t> replacement,
                        uint64_t from, bool ignoreCase);
    // Replaces `length` bytes at each of the offsets (ascending, not overlapping, found in
    // the present data) by replacement, as one step of the history; the caret goes to the
    // last replacement. Throws std::out_of_range, changing nothing, when the offsets break
    // those rules. Nothing happens for no offsets.
    void ReplaceMatches(std::span<const uint64_t> offsets, uint64_t length,
                        std::span<const uint8_t> replacement);

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();

    // --- Clipboard.
    void Copy(Clipboard& clipboard) const; // the selected bytes; nothing when none are
    void Cut(Clipboard& clipboard);
    // Replaces the selection (or inserts at the caret); the caret goes behind the new bytes.
    void Paste(const Clipboard& clipboard);

    // --- Find.
    static std::vector<uint8_t> PreparePattern(std::span<const uint8_t> bytes, bool ignoreCase,
                                               bool isText);
    // The lowest offset >= from of a match ending at or before `to`, else -1.
    int64_t Find(std::span<const uint8_t> pattern, int64_t from, int64_t to, bool ignoreCase) const;

    // --- Bookmarks 0 ... 9 (other numbers throw std::out_of_range).
    int64_t Bookmark(int i) const { return bookmarks_.Get(i); }
    void SetBookmark(int i, int64_t offset) { bookmarks_.Set(i, offset); }
    void ClearBookmark(int i) { bookmarks_.Unset(i); }
    // Caret to bookmark i; false when it is unset or lies beyond the data (it is cleared then).
    bool GotoBookmark(int i);

    // --- Offset format of the gutter.
    void SetOffsetFormat(std::string_view text) { offsetFormat_ = OffsetFormat(text); }
    const OffsetFormat& GetOffsetFormat() const { return offsetFormat_; }
    std::string FormatOffset(uint64_t offset) const;

    // What the last data-changed notification was about: `removed` bytes at `offset` became
    // `inserted` bytes (equal counts keep every offset; a save changes nothing, a load
    // replaces everything).
    struct BytesChange {
        uint64_t offset = 0;
        uint64_t removed = 0;
        uint64_t inserted = 0;
        bool KeepsOffsets() const { return removed == inserted; }
    };
    const BytesChange& LastChange() const { return lastChange_; }

    // --- Notifications; Add... returns an id for RemoveHandler.
    int AddCaretMovedHandler(Notifier::Handler handler) { return caretMoved_.Add(std::move(handler)); }
    int AddDataChangedHandler(Notifier::Handler handler) { return dataChanged_.Add(std::move(handler)); }
    void RemoveHandler(int id);

private:
    void Replace(std::shared_ptr<const IByteSource> base, std::string fileName,
                 std::shared_ptr<const FileByteSource> file);
    void Edit(uint64_t offset, uint64_t eraseLength, std::span<const uint8_t> bytes,
              int64_t caretAfter);
    void AfterHistoryStep(const PieceChange& change, bool undone);
    void MoveCaret(int64_t caret, int64_t selectionEnd);
    int64_t Clamp(int64_t offset) const;
    void CheckRange(uint64_t offset, uint64_t count) const;

    PieceTable table_;
    EditHistory history_;
    Bookmarks bookmarks_;
    OffsetFormat offsetFormat_;
    void NotifyDataChanged(BytesChange change);

    Notifier caretMoved_;
    Notifier dataChanged_;
    BytesChange lastChange_;
    std::string fileName_;
    std::shared_ptr<const FileByteSource> file_; // the loaded file, when the data came from one
    std::optional<OpenedFile> opened_;           // where FileName() was found, and as what
    bool modified_ = false;
    int64_t caret_ = 0;
    int64_t selectionEnd_ = -1;
};

} // namespace bytrelle
