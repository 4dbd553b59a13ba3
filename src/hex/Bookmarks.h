#pragma once
// Ten bookmarks, numbered 0 to 9, each an offset into the data or unset (-1). They stay at
// their offsets when the data is edited; the document checks them against the data's size
// when one is used.
#include <array>
#include <cstddef>
#include <cstdint>

namespace bytrelle {

class Bookmarks {
public:
    static constexpr int kCount = 10;

    Bookmarks() { Clear(); }

    // The offset of bookmark i, -1 when unset. An i outside 0 ... 9 throws std::out_of_range.
    int64_t Get(int i) const { return offsets_[Checked(i)]; }
    void Set(int i, int64_t offset) { offsets_[Checked(i)] = offset < 0 ? -1 : offset; }
    void Unset(int i) { offsets_[Checked(i)] = -1; }
    bool IsSet(int i) const { return Get(i) >= 0; }
    void Clear() { offsets_.fill(-1); }

private:
    static size_t Checked(int i);

    std::array<int64_t, kCount> offsets_{};
};

} // namespace bytrelle
