// The seedable random source: all game randomness goes through it.
//
// A PCG32 generator (O'Neill's pcg32, XSH-RR output over a 64-bit LCG): small, fast, and the same
// stream for the same seed on every platform and compiler, which is what lets a recorded game
// replay. Reached as eng::Director::instance().random().
//
//     eng::Random& r = eng::Director::instance().random();
//     float u = r.uniform();            // [0, 1)
//     std::uint32_t n = r.next();       // uniform 32-bit, the game's arc4random()
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    /// The seed used when none is given.
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    explicit Random(std::uint64_t seed = kDefaultSeed) { reseed(seed); }
    /// Restarts the stream from `seed`.
    void reseed(std::uint64_t seed);
    /// The seed of the current stream.
    std::uint64_t seed() const { return seed_; }
    /// A uniform 32-bit number.
    std::uint32_t next();
    /// A uniform float in [0, 1): next() / 2^32.
    float uniform();
    /// A uniform integer in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace eng
