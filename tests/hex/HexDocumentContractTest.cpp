// The document's bytes and history checked against a plain vector that is edited the same
// way, for data loaded from memory and for data read from a file.
#include "HexTestSupport.h"
#include "hex/HexDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace bytrelle::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The vector model: every state the data went through, and where undo/redo stand.
class Model {
public:
    // The history starts with one state, so states_ is never empty and pos_ is a valid index for
    // Now().
    explicit Model(Bytes initial) : states_{std::move(initial)} {}
    const Bytes& Now() const { return states_[pos_]; }
    // States behind pos_ are cut off first, which is how a new edit drops redo: with states 0 to 2
    // and pos_ 1, state 2 goes and the new one takes its index.
    void Push(Bytes next) {
        states_.resize(pos_ + 1);
        states_.push_back(std::move(next));
        ++pos_;
    }
    // The comparison counts as 0 or 1, so undo at the first state and redo at the last do nothing.
    void Undo() { pos_ -= pos_ > 0; }
    void Redo() { pos_ += pos_ + 1 < states_.size(); }
    // The current state is copied into the list before states_ is replaced, and pos_ is reset only
    // after Now() has used it.
    void Forget() { states_ = {Now()}, pos_ = 0; }
    bool CanUndo() const { return pos_ > 0; }
    bool CanRedo() const { return pos_ + 1 < states_.size(); }

private:
    std::vector<Bytes> states_;
    size_t pos_ = 0;
};

// Works on its own copy, so the caller's state stays as it was. offset + erase must not exceed the
// size. Erasing 3 at 2 in "0123456789" and inserting "ab" gives "01ab56789".
Bytes Spliced(Bytes data, uint64_t offset, uint64_t erase, const Bytes& insert) {
    data.erase(data.begin() + offset, data.begin() + offset + erase);
    data.insert(data.begin() + offset, insert.begin(), insert.end());
    return data;
}

// Returns the new bytes and the number of matches. Bytes before from are copied without being
// searched. For "aaaa" with "aa" replaced by "a", matches at 0 and 2 give "aa" and a count of 2.
std::pair<Bytes, size_t> ReplacedAll(const Bytes& data, const Bytes& pattern, const Bytes& by,
                                     uint64_t from) {
    Bytes out(data.begin(), data.begin() + std::min<uint64_t>(from, data.size()));
    size_t count = 0;
    // out holds just the untouched front here, so its size is also the place where the search
    // begins.
    auto at = data.begin() + out.size();
    while (true) {
        const auto hit = std::search(at, data.end(), pattern.begin(), pattern.end());
        // The stretch up to the match is copied before the end test; after the last match this is
        // what carries over the tail.
        out.insert(out.end(), at, hit);
        // An empty pattern would match at the same place forever, so it ends the loop with a count
        // of 0.
        if (hit == data.end() || pattern.empty())
            break;
        out.insert(out.end(), by.begin(), by.end());
        // The search goes on in the old data behind the match, so replacement text is never
        // searched itself.
        at = hit + static_cast<std::ptrdiff_t>(pattern.size());
        ++count;
    }
    return {out, count};
}

enum class Op { Insert, Erase, Write, ReplaceSelection, DeleteSelection, ReplaceAll, Paste, Undo, Redo, Settle };

// One flat record serves all operations, and op decides which fields matter. Offsets refer to the
// data as the earlier steps have left it.
struct Step {
    Op op;
    uint64_t offset = 0;
    uint64_t count = 0; // bytes erased or selected
    std::string bytes;  // bytes put in; the pattern for ReplaceAll
    std::string other;  // the replacement for ReplaceAll
};

Step Insert(uint64_t at, std::string b) { return {Op::Insert, at, 0, std::move(b), ""}; }
Step Erase(uint64_t at, uint64_t n) { return {Op::Erase, at, n, "", ""}; }
Step Write(uint64_t at, std::string b) { return {Op::Write, at, 0, std::move(b), ""}; }
Step ReplaceSel(uint64_t at, uint64_t n, std::string b) { return {Op::ReplaceSelection, at, n, std::move(b), ""}; }
Step DeleteSel(uint64_t at, uint64_t n) { return {Op::DeleteSelection, at, n, "", ""}; }
Step PasteAt(uint64_t at, uint64_t n, std::string b) { return {Op::Paste, at, n, std::move(b), ""}; }
Step ReplaceAll(uint64_t from, std::string pattern, std::string by) { return {Op::ReplaceAll, from, 0, std::move(pattern), std::move(by)}; }
const Step kUndo{Op::Undo, 0, 0, "", ""};
const Step kRedo{Op::Redo, 0, 0, "", ""};
const Step kSettle{Op::Settle, 0, 0, "", ""};

// The selection's end is inclusive: 3 bytes at offset 2 are selected as 2 to 4. A count of 0
// passes -1 as the end, so nothing is selected, but the start is still set because a paste without
// a selection goes there.
void Select(HexDocument& doc, uint64_t offset, uint64_t count) {
    doc.SetSelectionStart(static_cast<int64_t>(offset));
    doc.SetSelectionEnd(count ? static_cast<int64_t>(offset + count - 1) : -1);
}

// Applies one step to document and model alike.
void Apply(HexDocument& doc, Model& model, const Step& s) {
    const Bytes bytes = B(s.bytes);
    // This reference points into the model's history, which Push, Undo and Forget change. It is
    // good only until the model is changed, so each case builds the next state from it first.
    const Bytes& now = model.Now();
    // A step that neither removes nor adds bytes must leave no undo entry, so the model then
    // records nothing.
    const bool edits = s.count > 0 || !bytes.empty();
    switch (s.op) {
    case Op::Insert:
        doc.InsertBytes(s.offset, bytes);
        if (edits) model.Push(Spliced(now, s.offset, 0, bytes));
        break;
    case Op::Erase:
        doc.EraseBytes(s.offset, s.count);
        if (edits) model.Push(Spliced(now, s.offset, s.count, {}));
        break;
    case Op::Write:
        doc.WriteValue(s.offset, bytes);
        // Overwriting replaces as many bytes as it brings, so the size stays the same and the step
        // must end within the data.
        if (edits) model.Push(Spliced(now, s.offset, bytes.size(), bytes));
        break;
    case Op::ReplaceSelection:
        Select(doc, s.offset, s.count);
        doc.ReplaceSelection(bytes);
        if (edits) model.Push(Spliced(now, s.offset, s.count, bytes));
        break;
    case Op::DeleteSelection:
        Select(doc, s.offset, s.count);
        doc.DeleteSelection();
        if (s.count) model.Push(Spliced(now, s.offset, s.count, {}));
        break;
    case Op::Paste: {
        MemoryClipboard clipboard;
        clipboard.SetBytes(bytes);
        Select(doc, s.offset, s.count);
        doc.Paste(clipboard);
        // Pasting from an empty clipboard changes nothing even when bytes are selected.
        // ReplaceSelection with no bytes differs: it erases the selection and is recorded.
        if (!bytes.empty()) model.Push(Spliced(now, s.offset, s.count, bytes));
        break;
    }
    case Op::ReplaceAll: {
        auto [result, count] = ReplacedAll(now, bytes, B(s.other), s.offset);
        EXPECT_EQ(doc.ReplaceAll(bytes, B(s.other), s.offset, false), count);
        // The count decides, not a difference in the bytes: replacing "a" by "a" still makes an
        // undo step.
        if (count) model.Push(std::move(result));
        break;
    }
    case Op::Undo:
        doc.Undo();
        model.Undo();
        break;
    case Op::Redo:
        doc.Redo();
        model.Redo();
        break;
    case Op::Settle:
        // Clearing the modified flag also drops the document's undo and redo, so the model keeps
        // just its current state.
        doc.SetModified(false);
        model.Forget();
        break;
    }
}

void ExpectSame(const HexDocument& doc, const Model& model) {
    // A wrong size ends this helper before the contents are compared, but the calling test goes on
    // with its next step.
    ASSERT_EQ(doc.DataSize(), model.Now().size());
    EXPECT_EQ(ReadAll(doc.Bytes()), model.Now());
    EXPECT_EQ(doc.CanUndo(), model.CanUndo());
    EXPECT_EQ(doc.CanRedo(), model.CanRedo());
    // The caret stays on an existing byte, or at 0 in empty data. The max keeps 0 - 1 from
    // wrapping, and a negative caret would become a huge number and fail.
    EXPECT_LE(static_cast<uint64_t>(doc.CaretOffset()), std::max<uint64_t>(doc.DataSize(), 1) - 1);
}

// The document under test, loaded from memory or from a file with the same bytes.
struct Loader {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*load)(HexDocument&, const Bytes&, const TempDir&);
};

const Loader kLoaders[] = {
    {"memory", [](HexDocument& doc, const Bytes& b, const TempDir&) { doc.LoadBytes(b); }},
    {"file",
     [](HexDocument& doc, const Bytes& b, const TempDir& dir) {
         WriteFile(dir.File("data.bin"), b);
         doc.LoadFile(dir.File("data.bin"));
     }},
};

struct Sequence {
    const char* name;
    std::string initial;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and shows the sequence's name in place of a
// dump of the object.
void PrintTo(const Sequence& seq, std::ostream* os) { *os << seq.name; }

class HexDocumentContract : public testing::TestWithParam<Sequence> {};

TEST_P(HexDocumentContract, MatchesVectorModelAfterEveryStep) {
    const Sequence& seq = GetParam();
    for (const Loader& loader : kLoaders) {
        SCOPED_TRACE(loader.name);
        // The folder is declared before the document and so is destroyed after it; a document that
        // still reads from the file keeps it for its whole life.
        TempDir dir;
        HexDocument doc;
        loader.load(doc, B(seq.initial), dir);
        Model model(B(seq.initial));
        for (size_t i = 0; i < seq.steps.size(); ++i) {
            // The index counts from 0 within the sequence and, with the loader's name, tells which
            // step failed.
            SCOPED_TRACE("step " + std::to_string(i));
            Apply(doc, model, seq.steps[i]);
            ExpectSame(doc, model);
        }
    }
}

// Each sequence is built to cross piece borders or history limits. In the overwrite case, "xy"
// inserted at 4 gives "0123xy456789"; WXYZ at 3 then covers the old 3, the inserted xy and the old
// 4, leaving "012WXYZ56789". Undos or redos beyond the end of the history are deliberate, as they
// must do nothing.
const Sequence kSequences[] = {
    {"insert-into-empty", "", {Insert(0, "abc"), kUndo, kRedo}},
    {"insert-at-start-middle-end",
     "0123456789",
     {Insert(0, "<"), Insert(6, "|"), Insert(12, ">"), kUndo, kUndo,
      kUndo, kRedo, kRedo, kRedo}},
    {"typing-byte-by-byte-then-undo-each",
     "xy",
     {Insert(1, "a"), Insert(2, "b"), Insert(3, "c"), kUndo,
      kUndo, kRedo, Insert(3, "d"), kRedo}},
    {"erase-across-several-pieces",
     "0123456789",
     {Insert(3, "AA"), Insert(8, "BB"), Erase(2, 9), kUndo, kRedo}},
    {"overwrite-spanning-three-pieces",
     "0123456789",
     {Insert(4, "xy"), Write(3, "WXYZ"), Write(0, "!"),
      Write(11, "?"), kUndo, kUndo, kUndo, kRedo}},
    {"delete-everything-then-insert",
     "abcdef",
     {DeleteSel(0, 6), Insert(0, "z"), kUndo, kUndo, kRedo}},
    {"replace-selection-grows-and-shrinks",
     "0123456789",
     {ReplaceSel(2, 3, "abcdefg"), ReplaceSel(0, 12, "q"),
      ReplaceSel(0, 0, "first"), kUndo, kUndo, kUndo, kRedo}},
    {"paste-over-selection-and-at-caret",
     "0123456789",
     {PasteAt(5, 0, "PP"), PasteAt(0, 4, "Q"), kUndo, kRedo}},
    {"new-edit-drops-redo",
     "abc",
     {Insert(0, "1"), Insert(0, "2"), kUndo, Erase(0, 1), kRedo,
      kUndo, kUndo, kUndo}},
    {"replace-all-shorter-longer-and-empty",
     "a.b.c.d",
     {ReplaceAll(0, ".", "::"), ReplaceAll(0, "::", ""), ReplaceAll(2, "c", "C"),
      kUndo, kUndo, kUndo, kRedo, kRedo}},
    {"replace-all-resumes-behind-replacement",
     "aaaa",
     {ReplaceAll(0, "aa", "a"), ReplaceAll(0, "a", "aa"), kUndo, kUndo}},
    {"replace-all-without-match-records-nothing",
     "abc",
     {Insert(0, "x"), ReplaceAll(0, "zz", "y"), kUndo}},
    {"settle-forgets-history-keeps-bytes",
     "abcdef",
     {Insert(3, "123"), Erase(0, 1), kSettle, kUndo, Insert(0, "Z"),
      kUndo, kRedo}},
    {"empty-edits-are-no-steps",
     "abc",
     {Insert(1, ""), Erase(1, 0), DeleteSel(1, 0), kUndo}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, HexDocumentContract, testing::ValuesIn(kSequences),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the dashes have to go. The names must also stay unique.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Long random runs find the piece-table corner cases no one thought to list; each state's
// snapshot must still read as that state at the end, after all later edits.
TEST(HexDocumentContractRandom, RandomEditsUndoRedoAndSnapshots) {
    for (const Loader& loader : kLoaders) {
        SCOPED_TRACE(loader.name);
        // The fixed seed gives both loaders the same edits and makes a failing step repeatable
        // with the same standard library.
        std::mt19937 rng(20261213);
        // Gives 0 to n - 1, and 0 for n = 0, where n - 1 would wrap to the largest number.
        auto below = [&](uint64_t n) { return n == 0 ? 0 : std::uniform_int_distribution<uint64_t>(0, n - 1)(rng); };
        // With just four letters in use, the short patterns of ReplaceAll find many matches.
        auto text = [&](size_t n) {
            std::string s;
            for (size_t i = 0; i < n; ++i)
                s += static_cast<char>('a' + below(4));
            return s;
        };
        TempDir dir;
        HexDocument doc;
        const std::string initial = text(300);
        loader.load(doc, B(initial), dir);
        Model model(B(initial));
        // Each snapshot is kept beside a copy of the model's bytes from the same moment.
        std::vector<std::pair<std::shared_ptr<const IByteSource>, Bytes>> snapshots;
        for (int i = 0; i < 1500; ++i) {
            const uint64_t size = model.Now().size();
            // Undo is the fallback: for case 8, for selections in empty data, and for case 7 when
            // it does not settle.
            Step s = kUndo;
            switch (below(9)) {
            case 0: s = Insert(below(size + 1), text(1 + below(6))); break;
            // The count runs up to size - at, so an erase may reach the very end or be empty, but
            // never passes it.
            case 1: { const uint64_t at = below(size + 1); s = Erase(at, below(size - at + 1)); break; }
            // At most five bytes, and no more than remain behind at, since an overwrite cannot
            // make the data longer.
            case 2: { const uint64_t at = below(size + 1); s = Write(at, text(below(std::min<uint64_t>(size - at, 5) + 1))); break; }
            case 3: if (size) { const uint64_t at = below(size); s = ReplaceSel(at, below(size - at + 1), text(below(4))); } break;
            case 4: if (size) { const uint64_t at = below(size); s = PasteAt(at, below(std::min<uint64_t>(size - at, 8) + 1), text(below(3))); } break;
            // The pattern has one or two letters and is never empty, while the replacement has
            // none to two, so data can shrink, grow or keep its size.
            case 5: s = ReplaceAll(below(size + 1), text(1 + below(2)), text(below(3))); break;
            case 6: s = kRedo; break;
            // One step in 180 on average, about eight in a run; settling more often would keep the
            // history too short to test.
            case 7: if (below(20) == 0) s = kSettle; break;
            default: break;
            }
            Apply(doc, model, s);
            // A mismatch ends the test at once, as each later step would build on states that
            // already differ.
            ASSERT_EQ(ReadAll(doc.Bytes()), model.Now()) << "step " << i;
            ASSERT_EQ(doc.CanUndo(), model.CanUndo()) << "step " << i;
            ASSERT_EQ(doc.CanRedo(), model.CanRedo()) << "step " << i;
            if (i % 50 == 0)
                snapshots.emplace_back(doc.Snapshot(), model.Now());
        }
        // Thirty snapshots for each loader, taken at steps 0, 50 and so on, are read only now.
        for (const auto& [snapshot, bytes] : snapshots)
            EXPECT_EQ(ReadAll(*snapshot), bytes);
    }
}

} // namespace
} // namespace bytrelle::test
