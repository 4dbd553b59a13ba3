/*
 * Gives equal texts one id, their position in strings_, by trying a small ring of recent ids
 * before the hash map.
 */
#include "result/StringTable.h"

#include <algorithm>
#include <iterator>

namespace bytrelle {

StringTable::StringTable() {
    Clear();
}

std::uint32_t StringTable::Intern(std::string_view text) {
    for (const std::uint32_t id : recent_)
        if (strings_[id] == text)
            return id;
    std::uint32_t id = 0;
    if (const auto found = ids_.find(text); found != ids_.end()) {
        id = found->second;
    } else {
        id = static_cast<std::uint32_t>(strings_.size());
        strings_.emplace_back(text);
        // The key has to view the stored string, not the caller's text, which may be gone by the
        // next lookup.
        ids_.emplace(strings_.back(), id);
    }
    recent_[nextRecent_] = id;
    nextRecent_ = (nextRecent_ + 1) % kRecent;
    return id;
}

void StringTable::Clear() {
    ids_.clear();
    strings_.clear();
    strings_.emplace_back();
    ids_.emplace(strings_.back(), 0);
    // Zero is a valid id because the empty text was just added, so Intern can index strings_ with
    // every slot.
    std::fill(std::begin(recent_), std::end(recent_), 0u);
    nextRecent_ = 0;
}

std::size_t StringTable::MemoryBytes() const {
    std::size_t bytes = ids_.bucket_count() * sizeof(void*) +
                        ids_.size() * (sizeof(std::string_view) + 2 * sizeof(void*));
    for (const std::string& s : strings_)
        bytes += sizeof(std::string) + (s.capacity() > 15 ? s.capacity() + 1 : 0);
    return bytes;
}

} // namespace bytrelle
