/*
 * Implements the set operations on an array of 64-bit words, where member n is bit n % 64 of word
 * n / 64. Adding and merging lengthen the array as needed and removing does not shorten it, so two
 * equal sets can differ in length. Bits beyond the array count as absent, which is why Remove has
 * nothing to do there.
 */
#include "script/BitSet.h"

#include <bit>

namespace bytrelle {

BitSet::BitSet(std::vector<uint64_t> words) : words_(std::move(words)) {
    // Keeps one word even for an empty list, as the default constructor does.
    if (words_.empty()) words_.push_back(0);
}

BitSet BitSet::Of(std::initializer_list<int> members) {
    BitSet set;
    for (const int n : members) set.Add(n);
    return set;
}

BitSet BitSet::Or(const BitSet* other) const {
    BitSet result = Clone();
    result.OrInPlace(other);
    return result;
}

void BitSet::GrowToInclude(int n) {
    // The length needed is the word's index plus one: n 70 lies in word 1, so two words. n must
    // not be negative.
    const size_t need = (static_cast<size_t>(n) >> 6) + 1;
    if (words_.size() < need) words_.resize(need, 0);
}

void BitSet::Add(int n) {
    GrowToInclude(n);
    words_[static_cast<size_t>(n) >> 6] |= uint64_t{1} << (n & 63);
}

void BitSet::OrInPlace(const BitSet* other) {
    if (!other) return;
    if (words_.size() < other->words_.size()) words_.resize(other->words_.size(), 0);
    for (size_t i = 0; i < other->words_.size(); ++i) words_[i] |= other->words_[i];
}

int BitSet::Size() const {
    int count = 0;
    for (const uint64_t w : words_) count += std::popcount(w);
    return count;
}

bool BitSet::Equals(const BitSet& other) const {
    const size_t n = std::max(words_.size(), other.words_.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing word reads as 0, so {3} held in one word equals {3} held in two.
        const uint64_t a = i < words_.size() ? words_[i] : 0;
        const uint64_t b = i < other.words_.size() ? other.words_[i] : 0;
        if (a != b) return false;
    }
    return true;
}

void BitSet::Remove(int n) {
    if (n < 0) return;
    const size_t word = static_cast<size_t>(n) >> 6;
    if (word < words_.size()) words_[word] &= ~(uint64_t{1} << (n & 63));
}

bool BitSet::IsEmpty() const {
    for (const uint64_t w : words_)
        if (w) return false;
    return true;
}

std::vector<int> BitSet::ToArray() const {
    std::vector<int> members;
    for (int n = 0; n < NumBits(); ++n)
        if (Member(n)) members.push_back(n);
    return members;
}

std::string BitSet::ToString() const {
    std::string s = "{";
    bool first = true;
    for (const int n : ToArray()) {
        if (!first) s += ",";
        s += std::to_string(n);
        first = false;
    }
    return s + "}";
}

std::string BitSet::ToString(const std::vector<std::string>& names) const {
    std::string s = "{";
    bool first = true;
    for (const int n : ToArray()) {
        if (!first) s += ",";
        // A member with no entry in names is printed as its number.
        s += n < static_cast<int>(names.size()) ? names[n] : std::to_string(n);
        first = false;
    }
    return s + "}";
}

} // namespace bytrelle
