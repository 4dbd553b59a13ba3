#pragma once
// The stream interfaces that recognizers read: any stream of integer symbols, and the
// character stream with line and column counting.
#include "script/TokenText.h"

#include <string>

namespace bytrelle {

class IntStream {
public:
    virtual ~IntStream() = default;
    virtual void Consume() = 0;
    // Code of the symbol i places ahead: 1 the next, -1 the previous; kEOF beyond either end.
    virtual int LookAhead(int i) = 0;
    virtual int Mark() = 0;
    virtual int Index() = 0;
    virtual void Rewind(int marker) = 0;
    virtual void Rewind() = 0;
    virtual void Release(int marker) = 0;
    virtual void Seek(int index) = 0;
    virtual int Size() = 0;
};

// Tokens cut from a character stream take their text from it on demand.
class CharStream : public IntStream, public TokenText {
public:
    // The code units from start to stop inclusive, as UTF-8 text.
    virtual std::string Substring(int start, int stop) const = 0;
    std::string Text(int start, int stop) const final { return Substring(start, stop); }
    virtual int LookAheadChar(int i) = 0;
    virtual int Line() const = 0;
    virtual void SetLine(int n) = 0;
    virtual int Column() const = 0;
    virtual void SetColumn(int n) = 0;
    virtual void Reset() = 0;
};

} // namespace bytrelle
