#include "engine/random.h"

namespace eng {

// pcg32 as published by M. E. O'Neill (pcg-random.org): 64-bit LCG state, XSH-RR output. The
// stream increment is derived from the seed, so one number seeds both state and stream.
void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = ((seed ^ 0xda3e39cb94b95bdbULL) << 1u) | 1u;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::uniform() {
    // 24 high bits: every value is exact in a float and strictly below 1.
    return float(next() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Random::below(std::uint32_t bound) {
    if (bound == 0)
        return 0;
    // Reject the low values that would make some results more likely than others.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold)
            return r % bound;
    }
}

} // namespace eng
