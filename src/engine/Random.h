#pragma once
// Uniform random numbers from one seeded generator, so a run with a fixed seed repeats exactly.

#include <cstdint>
#include <random>

namespace engine
{

class IRandom
{
public:
    virtual ~IRandom() = default;
    // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when max < min.
    virtual int Int(int minInclusive, int maxInclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive].
    virtual float Float(float minInclusive, float maxInclusive) = 0;
};

class SeededRandom : public IRandom
{
public:
    explicit SeededRandom(std::uint64_t seed = 5489u) : m_engine(seed) {}
    void Reseed(std::uint64_t seed) { m_engine.seed(seed); }
    int Int(int minInclusive, int maxInclusive) override;
    float Float(float minInclusive, float maxInclusive) override;

private:
    std::mt19937_64 m_engine;
};

} // namespace engine
