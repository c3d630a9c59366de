#pragma once
// Uniform random numbers in [0, 1) with a re-seed that stirs a number into the
// state without restarting the sequence, so that re-seeding from the same
// number twice still gives different numbers.

#include <cstdint>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    virtual void reseed(std::uint32_t seed) = 0;
};

class StdRandomSource final : public RandomSource {
public:
    explicit StdRandomSource(std::uint64_t start = 0x9E3779B97F4A7C15ull);
    double next() override;
    void reseed(std::uint32_t seed) override;

private:
    std::uint64_t state_;
};
