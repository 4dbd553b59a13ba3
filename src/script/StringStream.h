#pragma once
// Character stream over the script text held as 16-bit code units. A line counts as ended
// when the character after a carriage return is consumed; a lone line feed never starts a line.
#include "script/IntStream.h"

#include <string>
#include <vector>

namespace bytrelle {

struct CharStreamState {
    int position = 0;
    int line = 0;
    int column = 0;
};

class StringStream : public CharStream {
public:
    explicit StringStream(std::u16string data);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override { return position_; }
    void Rewind(int marker) override;
    void Rewind() override;
    void Release(int marker) override;
    void Seek(int index) override;
    int Size() override { return static_cast<int>(data_.size()); }

    std::string Substring(int start, int stop) const override;
    int LookAheadChar(int i) override { return LookAhead(i); }
    int Line() const override { return line_; }
    void SetLine(int n) override { line_ = n; }
    int Column() const override { return column_; }
    void SetColumn(int n) override { column_ = n; }
    void Reset() override;

private:
    std::u16string data_;
    int position_ = 0;
    int line_ = 1;
    int column_ = 0;
    int markDepth_ = 0;
    std::vector<CharStreamState> markers_; // entry 0 stays unused; marks count from 1
    int lastMarker_ = 0;
};

} // namespace bytrelle
