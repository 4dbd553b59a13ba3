// A differential test: a fuzzed sequence of hex document edits (insert, erase, replace the
// selection, write value, delete the selection, replace all, undo, redo, clear the history)
// is applied to a HexDocument and to a plain vector with undo and redo stacks of snapshots.
// After every step the bytes, the caret and the history flags must agree.
#include "hex/HexDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An execution stays cheap: every step copies and compares the whole data, so both the data
// and the number of steps are kept small (a few steps already reach every path of an edit).
constexpr std::uint64_t kMaxSize = 1024; // no replace-all beyond it, so the data stays small
constexpr int kMaxSteps = 64;            // the rest of a longer input is ignored

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t Number() { return Byte() | std::uint64_t{Byte()} << 8; }
    Bytes Take(std::size_t n) {
        n = std::min(n, size_ - std::min(at_, size_));
        Bytes out(data_ + at_, data_ + at_ + n);
        at_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The reference: the bytes, the caret and the snapshots taken before each edit.
struct Model {
    struct Step {
        Bytes bytes;
        std::int64_t offset; // where the edit began; the caret goes there on undo and redo
    };
    Bytes bytes;
    std::int64_t caret = 0;
    std::int64_t selectionEnd = -1;
    std::vector<Step> undo, redo;

    std::int64_t Clamp(std::int64_t p) const {
        const std::int64_t last = bytes.empty() ? 0 : static_cast<std::int64_t>(bytes.size()) - 1;
        return std::clamp<std::int64_t>(p, 0, last);
    }
    void Edit(std::uint64_t offset, std::uint64_t erase, const Bytes& insert, std::int64_t caretAfter) {
        if (erase == 0 && insert.empty()) return;
        undo.push_back({bytes, static_cast<std::int64_t>(offset)});
        redo.clear();
        bytes.erase(bytes.begin() + offset, bytes.begin() + offset + erase);
        bytes.insert(bytes.begin() + offset, insert.begin(), insert.end());
        caret = Clamp(caretAfter);
        selectionEnd = -1;
    }
    static void Move(std::vector<Step>& from, std::vector<Step>& to, Model& m) {
        if (from.empty()) return;
        Step step = std::move(from.back());
        from.pop_back();
        to.push_back({m.bytes, step.offset});
        m.bytes = std::move(step.bytes);
        m.caret = m.Clamp(step.offset);
        m.selectionEnd = -1;
    }
};

void Agree(const bytrelle::HexDocument& doc, const Model& model) {
    if (doc.DataSize() != model.bytes.size()) std::abort();
    if (doc.BytesAt(0, model.bytes.size()) != model.bytes) std::abort();
    if (doc.CaretOffset() != model.caret) std::abort();
    if (doc.SelectionCount() != (model.selectionEnd < 0 ? 0
            : static_cast<std::uint64_t>(std::abs(model.selectionEnd - model.caret)) + 1))
        std::abort();
    if (doc.CanUndo() != !model.undo.empty() || doc.CanRedo() != !model.redo.empty()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    bytrelle::HexDocument doc;
    Model model;
    model.bytes = in.Take(in.Byte() % 48);
    doc.LoadBytes(model.bytes);
    for (int steps = 0; !in.Empty() && steps < kMaxSteps; ++steps) {
        const std::uint8_t op = in.Byte();
        const std::uint64_t n = model.bytes.size();
        switch (op % 10) {
        case 0: { // insert, sometimes beyond the end
            const std::uint64_t offset = in.Number() % (n + 2);
            const Bytes bytes = in.Take(in.Byte() % 17);
            try {
                doc.InsertBytes(offset, bytes);
                if (offset > n) std::abort();
                model.Edit(offset, 0, bytes, static_cast<std::int64_t>(offset + bytes.size()));
            } catch (const std::out_of_range&) {
                if (offset <= n) std::abort();
            }
            break;
        }
        case 1: { // erase, sometimes too much
            const std::uint64_t offset = in.Number() % (n + 2);
            const std::uint64_t count = in.Byte() % 20;
            try {
                doc.EraseBytes(offset, count);
                if (offset > n || count > n - offset) std::abort();
                model.Edit(offset, count, {}, static_cast<std::int64_t>(offset));
            } catch (const std::out_of_range&) {
                if (offset <= n && count <= n - offset) std::abort();
            }
            break;
        }
        case 2: { // select and replace the selection
            const std::int64_t caret = static_cast<std::int64_t>(in.Number() % (n + 1));
            const std::int64_t end = static_cast<std::int64_t>(in.Number() % (n + 1)) - 1;
            const Bytes bytes = in.Take(in.Byte() % 9);
            doc.SetCaretOffset(caret);
            model.caret = model.Clamp(caret);
            model.selectionEnd = -1;
            try {
                doc.SetSelectionEnd(end);
                model.selectionEnd = end;
            } catch (const std::out_of_range&) {
                if (end >= -1 && end < static_cast<std::int64_t>(n)) std::abort();
            }
            Agree(doc, model);
            doc.ReplaceSelection(bytes);
            const std::int64_t start = model.selectionEnd < 0 ? model.caret : std::min(model.caret, model.selectionEnd);
            const std::uint64_t count = model.selectionEnd < 0 ? 0
                : static_cast<std::uint64_t>(std::abs(model.selectionEnd - model.caret)) + 1;
            if (count == 0 && bytes.empty()) break; // nothing happens, the selection stays
            model.Edit(static_cast<std::uint64_t>(start), count, bytes, start);
            break;
        }
        case 3: { // write a value in place; the caret and the selection stay
            const std::uint64_t offset = in.Number() % (n + 2);
            const Bytes bytes = in.Take(in.Byte() % 9);
            try {
                doc.WriteValue(offset, bytes);
                if (offset > n || bytes.size() > n - offset) std::abort();
                const std::int64_t caret = model.caret, selectionEnd = model.selectionEnd;
                model.Edit(offset, bytes.size(), bytes, caret);
                model.caret = caret;
                model.selectionEnd = selectionEnd;
            } catch (const std::out_of_range&) {
                if (offset <= n && bytes.size() <= n - offset) std::abort();
            }
            break;
        }
        case 4:
            doc.Undo();
            Model::Move(model.undo, model.redo, model);
            break;
        case 5:
            doc.Redo();
            Model::Move(model.redo, model.undo, model);
            break;
        case 6: { // delete the selection
            if (model.selectionEnd < 0) {
                doc.DeleteSelection();
                break;
            }
            const std::int64_t start = std::min(model.caret, model.selectionEnd);
            const std::uint64_t count = static_cast<std::uint64_t>(std::abs(model.selectionEnd - model.caret)) + 1;
            doc.DeleteSelection();
            model.Edit(static_cast<std::uint64_t>(start), count, {}, start);
            break;
        }
        case 7: { // replace every match from an offset on
            const Bytes pattern = in.Take(1 + in.Byte() % 3);
            const Bytes replacement = in.Take(in.Byte() % 4);
            const std::uint64_t from = in.Number() % (n + 1);
            if (n > kMaxSize) break; // replacements can triple the data at every step
            const std::uint64_t replaced = doc.ReplaceAll(pattern, replacement, from, false);
            Bytes result(model.bytes.begin(), model.bytes.begin() + std::min(from, n));
            std::vector<std::uint64_t> matches;
            for (std::uint64_t p = from; p < n;) {
                if (!pattern.empty() && n - p >= pattern.size() &&
                    std::equal(pattern.begin(), pattern.end(), model.bytes.begin() + p)) {
                    matches.push_back(p);
                    result.insert(result.end(), replacement.begin(), replacement.end());
                    p += pattern.size();
                } else {
                    result.push_back(model.bytes[p++]);
                }
            }
            if (replaced != matches.size()) std::abort();
            if (matches.empty()) break;
            model.undo.push_back({model.bytes, static_cast<std::int64_t>(matches.front())});
            model.redo.clear();
            model.bytes = std::move(result);
            const std::int64_t shift = static_cast<std::int64_t>(replacement.size()) -
                                       static_cast<std::int64_t>(pattern.size());
            model.caret = model.Clamp(static_cast<std::int64_t>(matches.back()) +
                                      shift * static_cast<std::int64_t>(matches.size() - 1));
            model.selectionEnd = -1;
            break;
        }
        case 8: // saving clears the history
            doc.SetModified(false);
            model.undo.clear();
            model.redo.clear();
            break;
        default: { // a caret move, clamped to the data
            const std::int64_t to = static_cast<std::int64_t>(in.Number()) - 2;
            doc.SetCaretOffset(to);
            model.caret = model.Clamp(to);
            model.selectionEnd = -1;
            break;
        }
        }
        Agree(doc, model);
    }
    return 0;
}
