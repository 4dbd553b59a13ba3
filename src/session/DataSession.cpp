#include "session/DataSession.h"

#include "model/ByteStream.h"
#include "model/Analysis.h"

#include <filesystem>
#include <memory>

namespace bytrelle {

DataSession::DataSession() = default;
DataSession::~DataSession() = default;

void DataSession::OpenFile(const std::string& path) {
    document_.LoadFile(path);
    tree_.AttachData(document_.Snapshot());
    tree_.NewRoot(std::filesystem::path(path).filename().string());
}

void DataSession::OpenBytes(std::vector<std::uint8_t> bytes) {
    document_.LoadBytes(std::move(bytes));
    tree_.AttachData(document_.Snapshot());
}

Diagnostic DataSession::Apply(const std::string& script, const RunOptions& options) {
    tree_.AttachData(document_.Snapshot());
    auto owned = std::make_unique<bytrelle::Analysis>(&tree_);
    bytrelle::Analysis& analysis = *owned;
    analysis.Symbols().SetNoticeWriter(options.notices);
    tree_.SetManager(std::move(owned));
    const ResultTree::UpdateGuard update(tree_);
    tree_.ResetTree();
    return bytrelle::Apply(analysis, script, options);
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
    bytes = output.TakeBuffer();
    return diagnostic;
}

} // namespace bytrelle
