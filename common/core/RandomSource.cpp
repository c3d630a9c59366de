/*
 * Each number comes from one splitmix step over the 64-bit state, with its top 53 bits scaled; a
 * re-seed folds the scrambled seed into the current state instead of replacing it.
 */
#include "RandomSource.h"

namespace {
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
} // namespace

StdRandomSource::StdRandomSource(std::uint64_t start) : state_(splitmix(start)) {}

double StdRandomSource::next() {
    state_ = splitmix(state_);
    // 53 random bits scaled into [0, 1).
    return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
}

void StdRandomSource::reseed(std::uint32_t seed) {
    state_ = splitmix(state_ ^ splitmix(seed));
}
