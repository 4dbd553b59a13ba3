#pragma once
// Where copy, cut and paste of the hex document put and take bytes. The workbench
// implements it over the system clipboard (in a format of its own); tests use memory.
#include <cstdint>
#include <vector>

namespace bytrelle {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetBytes(std::vector<uint8_t> bytes) = 0;
    // The bytes on the clipboard; empty when it holds none the document can paste.
    virtual std::vector<uint8_t> Bytes() const = 0;
};

} // namespace bytrelle
