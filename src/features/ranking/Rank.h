#pragma once
// One entry of the fan ranking: a rival from the ranking table, with its fans and the one-time reward
// for passing it. Rival `Id` 1 is the top of the list. A rival the player has passed moves one place
// down, below the player; passing is kept in memory for the run, the claimed reward is saved.
// MasterRank, the player's own entry, derives from it.

#include "features/items/Item.h"

#include <cstdint>
#include <string>

namespace dataconfig
{
struct RANKINGLIST_DATA;
}

class Rank
{
public:
    static constexpr const char* SAVE_KEY_CLAIM = "rank_claim_";

    // Reads the claimed flag of the rival's row.
    explicit Rank(const dataconfig::RANKINGLIST_DATA* row);
    virtual ~Rank() = default;

    virtual std::string GetName() const;
    // The place shown: Id, or Id + 1 once passed.
    virtual std::int32_t GetRankNum() const;
    virtual bool IsMaster() const { return false; }
    // The fans shown; a passed rival far behind the player shows FansPer × its fans (see Rank.cpp).
    virtual std::int32_t GetLevel() const;

    std::string GetSaveKey() const;
    std::int32_t GetId() const;
    std::int32_t GetFans() const;
    const Item& GetRewardItem() const { return m_rewardItem; }
    std::int32_t GetRewardDiamond() const;
    bool IsOver() const { return m_isOver; }
    bool IsClaimed() const { return m_isClaimed; }
    bool CanClaim() const { return m_isOver && !m_isClaimed; }

    // Pays the reward once: false (nothing paid) unless passed and not claimed. The claimed flag is set
    // and written before anything is granted, so a second claim from inside the grant's events is
    // refused, and the flag and the payment land in the same flush.
    bool ClaimReward();
    // Marks the rival passed when its fans are strictly below the player's.
    void UpdateRank();

protected:
    Rank() : m_rewardItem(0) {}

    const dataconfig::RANKINGLIST_DATA* m_data = nullptr;
    Item m_rewardItem;
    bool m_isClaimed = false;
    bool m_isOver = false;
};
