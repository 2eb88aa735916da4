#include "engine/Random.h"

namespace engine
{

int SeededRandom::Int(int minInclusive, int maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(m_engine);
}

float SeededRandom::Float(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // A unit draw in [0, 1]; 53 bits of it, so both ends can come up.
    const double unit = static_cast<double>(m_engine() >> 11) / static_cast<double>((1ULL << 53) - 1);
    const float value =
        minInclusive + static_cast<float>(unit * (double(maxInclusive) - double(minInclusive)));
    return value > maxInclusive ? maxInclusive : value;
}

} // namespace engine
