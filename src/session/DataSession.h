#pragma once
// One data editor's data: the hex document that holds the bytes, the result tree decoded from
// them and the analysis of the last apply. Opening, saving, applying a script and generating
// sample data go through it, in the command-line tool, the workbench and the tests alike.
#include "hex/HexDocument.h"
#include "result/ResultTree.h"
#include "passes/AnalysisPipeline.h"
#include "script/Diagnostic.h"
#include "session/SaveQuestions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bytrelle {

class Analysis;

class DataSession {
public:
    DataSession();
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    HexDocument& Document() { return document_; }
    const HexDocument& Document() const { return document_; }
    ResultTree& Tree() { return tree_; }
    const ResultTree& Tree() const { return tree_; }
    // The options and declarations of the last apply; nothing before the first.
    const bytrelle::Analysis* Analysis() const { return analysis_.get(); }

    // Whether the bytes moved since the tree was decoded (an insert, a delete or a replace of
    // another length, other than DeleteNode's): its offsets no longer match until the next
    // apply. Changes in place keep the tree up to date: its values follow the bytes.
    bool TreeOutOfDate() const { return treeOutOfDate_ && tree_.NodeCount() > 0; }

    // The document opens the file (its bytes stay on disk until needed); the tree becomes one
    // root named after the file. A failure raises the document's error and changes nothing.
    void OpenFile(const std::string& path);
    // The bytes become the data, unmodified; the tree is left as it is (an apply makes its root).
    void OpenBytes(std::vector<std::uint8_t> bytes);
    // The document replaces the file at path (see HexDocument::SaveFile). The session decides
    // what the user is asked: whether to keep the hard links of a file that has other names
    // (unasked, they are kept), and, when the file it opened was changed by another program
    // since, whether to reload it (the session then holds it as it is now) or to save
    // elsewhere. Unasked, or when saving elsewhere meets bytes of a changed file, the
    // document's FileChangedError comes through, as does any other failure.
    SaveOutcome SaveFile(const std::string& path, const SaveQuestions& questions = {});

    // What an apply does before the evaluation: the tree reads the present bytes and is emptied
    // down to its root, and a new analysis replaces the last one.
    bytrelle::Analysis& StartAnalysis(const RunOptions& options = {});
    // Decodes the present bytes with the script: StartAnalysis, then the evaluation. The tree
    // keeps what was decoded before an evaluation error.
    RunOutcome Apply(const std::string& script, const RunOptions& options = {});

    // Removes a node with the bytes it covers: they leave the document as one undo step, and
    // the nodes behind it move to the front by as much. The root, and a node that covers no
    // bytes of the data (empty or still open), take none.
    void DeleteNode(NodeId node);

    // A syntax check of the script on its own (only the options' notice writer is used).
    static Diagnostic Check(const std::string& script, const RunOptions& options = {});
    // Sample data made by the script into bytes. A rejected script makes no bytes; after an
    // evaluation error the bytes written so far are kept.
    static Diagnostic Generate(const std::string& script, std::vector<std::uint8_t>& bytes,
                               const RunOptions& options = {});

private:
    void FollowBytes(const HexDocument::BytesChange& change);

    HexDocument document_;
    ResultTree tree_;
    std::unique_ptr<bytrelle::Analysis> analysis_;
    bool treeOutOfDate_ = false;
    bool deletingNode_ = false; // the tree follows DeleteNode's own deletion of bytes
};

} // namespace bytrelle
