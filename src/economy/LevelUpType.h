#pragma once
// The level-up step the player picks on the role panels; the value is the number of levels it buys
// (Max: as many as the wallet pays, at most 9999). Milestone is not a count: it buys the levels up to
// the role's next battle milestone, which the battles feature counts and prices
// (BattleManager::GetLevelsToNextMilestone). Stored as a 32-bit integer.

#include <cstdint>

enum class LevelUpType : std::int32_t
{
    Milestone = -1,
    One = 1,
    Ten = 10,
    Hundred = 100,
    Max = 9999,
};
