#include "script/TokenBuffer.h"

namespace bytrelle {

void TokenBuffer::Append(Token token) {
    if (size_ % kChunkSize == 0) {
        chunks_.emplace_back();
        chunks_.back().reserve(kChunkSize); // never grows past this, so never moves
    }
    chunks_.back().push_back(std::move(token));
    ++size_;
}

} // namespace bytrelle
