#pragma once
// Interned texts: every distinct type and field name of a result tree is stored once and named
// by a 32-bit id. Id 0 is the empty text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bytrelle {

class StringTable {
public:
    StringTable();

    // The id of the text, adding it when it is new.
    std::uint32_t Intern(std::string_view text);
    const std::string& operator[](std::uint32_t id) const { return strings_[id]; }
    std::size_t Size() const { return strings_.size(); }
    // Back to the empty text alone.
    void Clear();
    std::size_t MemoryBytes() const;

private:
    std::deque<std::string> strings_; // a deque never moves its elements
    std::unordered_map<std::string_view, std::uint32_t> ids_;
    // Decoders repeat the same few type and field names, so the last ones are tried first.
    static constexpr std::size_t kRecent = 8;
    std::uint32_t recent_[kRecent] = {};
    std::size_t nextRecent_ = 0;
};

} // namespace bytrelle
