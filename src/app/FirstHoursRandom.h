#pragma once
// The game's random source. The first hours of play of every game draw from one fixed stream, so new
// games play their first days alike: the luck of the first boxes, tap bonuses and events made the first
// prestige come up to twice as late in one game as in another. After those hours the game's own stream
// (its seed, or the clock's) takes over.

#include "engine/Random.h"

#include <cstdint>
#include <functional>
#include <memory>

class FirstHoursRandom : public engine::IRandom
{
public:
    static constexpr double FIXED_PLAY_SECONDS = 12.0 * 3600.0;
    static constexpr std::uint64_t FIXED_SEED = 20260302;

    // `playSeconds` tells the seconds played so far (the statistics' count, kept in the save).
    FirstHoursRandom(std::unique_ptr<engine::IRandom> own, std::function<double()> playSeconds)
        : m_own(std::move(own)), m_playSeconds(std::move(playSeconds))
    {
    }

    int Int(int minInclusive, int maxInclusive) override { return Source().Int(minInclusive, maxInclusive); }
    float Float(float minInclusive, float maxInclusive) override
    {
        return Source().Float(minInclusive, maxInclusive);
    }

private:
    engine::IRandom& Source() { return m_playSeconds() < FIXED_PLAY_SECONDS ? m_fixed : *m_own; }

    engine::SeededRandom m_fixed{FIXED_SEED};
    std::unique_ptr<engine::IRandom> m_own;
    std::function<double()> m_playSeconds;
};
