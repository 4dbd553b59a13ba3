#pragma once
// The undo and redo stacks of a document, as piece changes.
#include "hex/PieceChange.h"

#include <vector>

namespace bytrelle {

class EditHistory {
public:
    // Records a new edit; whatever could be redone is forgotten.
    void Record(PieceChange change) {
        undo_.push_back(std::move(change));
        redo_.clear();
    }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Moves the newest edit to the redo stack and returns it (CanUndo() must hold).
    const PieceChange& TakeUndo() { return Move(undo_, redo_); }
    // Moves the newest undone edit back to the undo stack and returns it (CanRedo() must hold).
    const PieceChange& TakeRedo() { return Move(redo_, undo_); }

    void Clear() {
        undo_.clear();
        redo_.clear();
    }

private:
    static const PieceChange& Move(std::vector<PieceChange>& from, std::vector<PieceChange>& to) {
        to.push_back(std::move(from.back()));
        from.pop_back();
        return to.back();
    }

    std::vector<PieceChange> undo_;
    std::vector<PieceChange> redo_;
};

} // namespace bytrelle
