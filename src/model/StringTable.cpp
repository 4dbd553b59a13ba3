/*
 * Gives each distinct text a number, its index in the stored strings, and the same number whenever
 * that text comes again.
 */
#include "model/StringTable.h"

namespace bytrelle {

TStringTable::TStringTable() {
    Clear();
}

std::uint32_t TStringTable::Intern(std::string_view text) {
    // A repeat of the latest text skips the map lookup; lastId_ is a valid index from the start
    // because Clear stores the empty text as 0.
    if (strings_[lastId_] == text)
        return lastId_;
    if (const auto found = ids_.find(text); found != ids_.end())
        return lastId_ = found->second;
    const auto id = static_cast<std::uint32_t>(strings_.size());
    strings_.emplace_back(text);
    ids_.emplace(strings_.back(), id);
    return lastId_ = id;
}

void TStringTable::Clear() {
    ids_.clear();
    strings_.clear();
    strings_.emplace_back();
    ids_.emplace(strings_.back(), 0);
    lastId_ = 0;
}

std::size_t TStringTable::MemoryBytes() const {
    std::size_t bytes = ids_.bucket_count() * sizeof(void*) +
                        ids_.size() * (sizeof(std::string_view) + 2 * sizeof(void*));
    for (const std::string& s : strings_)
        bytes += sizeof(std::string) + (s.capacity() > 15 ? s.capacity() + 1 : 0);
    return bytes;
}

} // namespace bytrelle
