/*
 * Ties together a document's bytes, the result tree read from them and the current analysis. Byte
 * edits reach the tree through the change handler, which either refreshes values or marks the tree
 * out of date. A run resets the tree, swaps in a new analysis and hands both to the script's run.
 * Checking and generating use analyses of their own and leave the session's tree alone.
 */
#include "session/DataSession.h"

#include "result/ByteStream.h"
#include "passes/DecodingRun.h"
#include "symbols/Analysis.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bytrelle {
namespace {

// Sets the flag for its lifetime.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

// The question's text with the path in place of "%1".
std::string Worded(const char* question, const std::string& path) {
    std::string text = question;
    // The search resumes behind the inserted path, so a path that itself contains %1 is not
    // expanded again.
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + path.size()))
        text.replace(at, 2, path);
    return text;
}

} // namespace

DataSession::DataSession() {
    tree_.ReadValuesFrom(&document_.Bytes());
    document_.AddDataChangedHandler([this] { FollowBytes(document_.LastChange()); });
}

void DataSession::FollowBytes(const HexDocument::BytesChange& change) {
    // DeleteNode has already taken the node out of the tree, so its own byte deletion must not
    // mark the tree out of date.
    if (deletingNode_)
        return;
    if (change.KeepsOffsets()) {
        // With offset 16 and 4 bytes inserted, the range passed is 16 to 20.
        const auto start = static_cast<std::int64_t>(change.offset);
        tree_.RefreshValues(start, start + static_cast<std::int64_t>(change.inserted));
    } else {
        treeOutOfDate_ = true;
    }
}
DataSession::~DataSession() = default;

void DataSession::OpenFile(const std::string& path) {
    document_.LoadFile(path);
    tree_.AttachData(document_.Snapshot());
    tree_.NewRoot(std::filesystem::path(path).filename().string());
    treeOutOfDate_ = false;
}

void DataSession::OpenBytes(std::vector<std::uint8_t> bytes) {
    document_.LoadBytes(std::move(bytes));
    tree_.AttachData(document_.Snapshot());
}

SaveOutcome DataSession::SaveFile(const std::string& path, const SaveQuestions& questions) {
    HardLinkQuestion askHardLinks;
    if (questions.hardLinks)
        askHardLinks = [&questions](const std::string& shown) {
            return questions.hardLinks(Worded(savemsg::kHardLinksQuestion, shown));
        };
    try {
        return document_.SaveFile(path, askHardLinks) ? SaveOutcome::Saved : SaveOutcome::Cancelled;
    } catch (const FileChangedError&) {
        // Only the document's own file can be reloaded, and only if the caller supplied the
        // question; otherwise the error goes on to the caller.
        if (path != document_.FileName() || !questions.changedFile)
            throw;
        switch (questions.changedFile(Worded(savemsg::kFileChangedQuestion, path))) {
        case ChangedFileChoice::Reload: OpenFile(path); return SaveOutcome::Reloaded;
        case ChangedFileChoice::SaveElsewhere: return SaveOutcome::SaveElsewhere;
        case ChangedFileChoice::Cancel: return SaveOutcome::Cancelled;
        }
        return SaveOutcome::Cancelled;
    }
}

// The returned reference holds until the next call, which replaces the analysis.
bytrelle::Analysis& DataSession::StartAnalysis(const RunOptions& options) {
    tree_.AttachData(document_.Snapshot());
    const ResultTree::UpdateGuard update(tree_);
    tree_.ResetTree();
    // Detached first, because assigning analysis_ destroys the analysis the tree was given before.
    tree_.SetAnalysis(nullptr);
    analysis_ = std::make_unique<bytrelle::Analysis>();
    analysis_->Symbols().SetNoticeWriter(options.notices);
    tree_.SetAnalysis(analysis_.get());
    treeOutOfDate_ = false;
    return *analysis_;
}

RunOutcome DataSession::Apply(const std::string& script, const RunOptions& options) {
    // This guard spans the whole run; the one inside StartAnalysis ends when that returns.
    const ResultTree::UpdateGuard update(tree_);
    return DecodingRun(StartAnalysis(options), tree_).Run(script, options);
}

// The tree goes first: a packed array that becomes records reads its values where they were.
void DataSession::DeleteNode(NodeId node) {
    const ResultNode target = tree_.Node(node);
    const std::int64_t start = target.StartOffset();
    const std::int64_t end = target.EndOffset();
    // The root, empty nodes and ranges outside the document take no bytes with them. The tests
    // before the cast ensure that end is positive there.
    const bool takesBytes = node != tree_.Root() && end > start && start >= 0 &&
                            static_cast<std::uint64_t>(end) <= document_.DataSize();
    tree_.DeleteNode(node);
    if (takesBytes) {
        // The flag is lowered even when the deletion throws.
        const RaisedFlag deleting(deletingNode_);
        document_.SetSelectionStart(start);
        // The selection end is inclusive: a node from 16 to 20 selects bytes 16 to 19.
        document_.SetSelectionEnd(end - 1);
        document_.DeleteSelection();
    }
}

Diagnostic DataSession::Check(const std::string& script, const RunOptions& options) {
    bytrelle::Analysis analysis;
    analysis.Symbols().SetNoticeWriter(options.notices);
    return bytrelle::Check(analysis, script);
}

Diagnostic DataSession::Generate(const std::string& script, std::vector<std::uint8_t>& bytes,
                                 const RunOptions& options) {
    bytrelle::Analysis analysis;
    analysis.Symbols().SetNoticeWriter(options.notices);
    ByteStream output;
    const Diagnostic diagnostic = bytrelle::Generate(analysis, script, output, options);
    // The caller's buffer is replaced whatever the diagnostic says.
    bytes = output.TakeBuffer();
    return diagnostic;
}

} // namespace bytrelle
