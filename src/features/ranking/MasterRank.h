#pragma once
// The player's own entry of the fan ranking: fans are the sum of the ten roles' levels (a locked role
// counts 0), and the place is below every rival not yet passed.

#include "features/ranking/Rank.h"

#include <cstdint>
#include <string>

class MasterRank : public Rank
{
public:
    MasterRank() = default;

    std::string GetName() const override;
    std::int32_t GetRankNum() const override { return m_rankNumCache; }
    bool IsMaster() const override { return true; }
    std::int32_t GetLevel() const override { return m_levelCache; }

    void UpdateLevel();
    // place = rivals + 1 − rivals passed; sends GE_RANK_CHANGED when it changed (always the first time,
    // as the place starts at 0).
    void UpdateRankNum(std::int32_t rivalCount, std::int32_t passedCount);

private:
    std::int32_t m_levelCache = 0;
    std::int32_t m_rankNumCache = 0;
};
