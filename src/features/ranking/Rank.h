#pragma once
// One entry of the fan ranking: a rival from the ranking table, with its fans and the one-time reward
// for passing it. The rivals' places follow their fans, the most at place 1; the `Id` only names the
// rival and its saved claim, so rivals added above the old top take new ids and a save's claims keep
// meaning the same rivals. A rival the player has passed moves one place down, below the player;
// passing is kept in memory for the run, the claimed reward is saved.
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
    // The place shown: its place among the rivals, or one lower once passed.
    virtual std::int32_t GetRankNum() const;
    // Its place among the rivals by fans (1: the most), given by the ranking.
    void SetPlace(std::int32_t place) { m_place = place; }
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
    std::int32_t m_place = 0;
};
