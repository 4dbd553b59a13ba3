#pragma once
// What the result tree needs of the hex editor, done by the hex editor view and its document.
#include "model/HexEditor.h"

namespace bytrelle {

class TMPHexEditorEx;

class THexEditorAdapter : public IHexEditor {
public:
    explicit THexEditorAdapter(TMPHexEditorEx& view) : view_(view) {}

    std::shared_ptr<const IByteSource> Bytes() const override;
    std::int64_t DataSize() const override;
    void LoadFromFile(const std::string& fileName) override;
    void LoadFromSource(const IByteSource& source) override;
    void WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    void SetModified(bool modified) override;
    void Repaint() override;
    std::int64_t SelectionStart() const override;
    std::int64_t SelectionEnd() const override;

    // True while WriteBytes runs: the document moves the caret away and back while it
    // overwrites, and those moves are no selection of the user's.
    bool Writing() const { return writing_; }

private:
    TMPHexEditorEx& view_;
    bool writing_ = false;
};

} // namespace bytrelle
