#pragma once
// The pseudo-random engine of sample generation. One engine is seeded once per run and handed
// to every draw, so that values of different fields are independent and a seed repeats a run.
#include <cstdint>
#include <random>

namespace bytrelle {

using RandomEngine = std::mt19937;

// A value drawn uniformly from 0 to bound - 1 (bound > 0). Rejection sampling on the engine's
// 32-bit output keeps it unbiased and gives the same sequence on every platform.
inline std::uint32_t DrawBelow(RandomEngine& engine, std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound; // 2^32 mod bound
    for (;;) {
        const auto r = static_cast<std::uint32_t>(engine());
        if (r >= threshold)
            return r % bound;
    }
}

} // namespace bytrelle
