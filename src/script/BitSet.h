/*
 * Offers quick membership tests and unions, at a cost of about one bit for every value up to the
 * largest member added. The words are held by value, so a copy can be changed without affecting
 * its source. Member and Remove accept negative numbers and ignore them, while Add and
 * GrowToInclude need n to be zero or more.
 */
#pragma once
// A set of non-negative integers in 64-bit words; recognizers use it for follow sets.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace bytrelle {

class BitSet {
public:
    BitSet() : words_(1, 0) {}
    explicit BitSet(std::vector<uint64_t> words);
    // A set holding exactly the given members.
    static BitSet Of(std::initializer_list<int> members);

    BitSet Or(const BitSet* other) const;
    void Add(int n);
    void GrowToInclude(int n);
    void OrInPlace(const BitSet* other);
    BitSet Clone() const { return *this; }
    int Size() const;
    bool Equals(const BitSet& other) const;
    bool Member(int n) const {
        if (n < 0) return false;
        const size_t word = static_cast<size_t>(n) >> 6;
        // A number past the last word is simply not a member, so no growth is needed to test it.
        return word < words_.size() && (words_[word] >> (n & 63) & 1u);
    }
    void Remove(int n);
    bool IsEmpty() const;
    // The capacity in bits, a multiple of 64; Size gives the number of members.
    int NumBits() const { return static_cast<int>(words_.size()) * 64; }
    int WordCount() const { return static_cast<int>(words_.size()); }
    std::vector<int> ToArray() const;
    const std::vector<uint64_t>& Words() const { return words_; }
    std::string ToString() const;
    std::string ToString(const std::vector<std::string>& names) const;
    int HighWord() const { return static_cast<int>(words_.size()) - 1; }
    uint64_t WordAt(int i) const { return words_.at(i); }

private:
    std::vector<uint64_t> words_;
};

} // namespace bytrelle
