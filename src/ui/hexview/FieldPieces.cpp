/*
 * Splits byte ranges that may overlap into sorted pieces, each tagged with the field that shows
 * there. MakeFieldPieces sorts the ranges by start and returns them as they are when none overlap;
 * otherwise Sweep cuts them at their boundaries.
 */
#include "ui/hexview/FieldPieces.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace bytrelle {
namespace {

using Range = std::pair<uint64_t, uint64_t>;

// Checking neighbours is enough: a field that reaches past the start of any later one also reaches
// past the start of the next. Ranges that only touch, as [0,4) and [4,8), don't overlap.
bool Overlapping(const std::vector<Range>& sorted) {
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].first < sorted[i - 1].second)
            return true;
    return false;
}

// Sweeps the boundaries of the fields from left to right with the fields over the current
// byte in a queue, the innermost on top; a field is dropped once it reaches the top ended.
FieldPieces Sweep(const std::vector<Range>& fields, const std::vector<uint32_t>& given) {
    const auto inner = [&](uint32_t a, uint32_t b) { // whether b lies inside a
        const uint64_t sizeA = fields[a].second - fields[a].first;
        const uint64_t sizeB = fields[b].second - fields[b].first;
        return sizeA != sizeB ? sizeB < sizeA : given[b] > given[a];
    };
    std::priority_queue<uint32_t, std::vector<uint32_t>, decltype(inner)> over(inner);
    std::vector<uint64_t> bounds;
    bounds.reserve(2 * fields.size());
    for (const Range& field : fields) {
        bounds.push_back(field.first);
        bounds.push_back(field.second);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

    // [0,10) and [2,4) have the bounds 0, 2, 4 and 10 and give [0,2) of field 0, [2,4) of field 1
    // and [4,10) of field 0.
    FieldPieces pieces;
    std::size_t next = 0;
    for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
        const uint64_t at = bounds[b];
        for (; next < fields.size() && fields[next].first <= at; ++next)
            over.push(static_cast<uint32_t>(next));
        while (!over.empty() && fields[over.top()].second <= at)
            over.pop();
        if (over.empty())
            continue;
        const uint32_t field = over.top();
        // The boundary of a field hidden below the top must not split a piece: [0,3) with [1,9)
        // gives [0,3) and [3,9), without a cut at 1.
        if (!pieces.Fields.empty() && pieces.Fields.back() == field &&
            pieces.Ranges.back().second == at) {
            pieces.Ranges.back().second = bounds[b + 1];
            continue;
        }
        pieces.Ranges.emplace_back(at, bounds[b + 1]);
        pieces.Fields.push_back(field);
    }
    return pieces;
}

} // namespace

FieldPieces MakeFieldPieces(std::vector<Range> ranges) {
    // Dropped before positions are given out, so FieldOf counts only the fields that remain.
    std::erase_if(ranges, [](const Range& r) { return r.second <= r.first; });
    std::vector<uint32_t> order(ranges.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return ranges[a].first < ranges[b].first; });
    std::vector<Range> sorted(ranges.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = ranges[order[i]];
    if (!Overlapping(sorted))
        return {std::move(sorted), {}};
    return Sweep(sorted, order);
}

} // namespace bytrelle
