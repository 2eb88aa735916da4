#pragma once
// The fan ranking against the rivals of the ranking table. Recomputed at start and on every role
// unlock and level-up (not on a prestige: rivals passed stay passed until the next start, and their
// claimed flags keep a reward from being paid twice).
//
// Places run from 1 (the top, the rival with the most fans) to rivals + 1; GetRankByRank maps a place
// to the entry shown there.

#include "core/IEventReceiver.h"
#include "core/Singleton.h"
#include "features/ranking/MasterRank.h"
#include "features/ranking/Rank.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class RankManager : public Singleton<RankManager>, public IEventReceiver
{
    friend class Singleton<RankManager>;

public:
    static constexpr const char* AD_PLACE = "rank";

    ~RankManager() override;

    // Builds a rival per table row, computes the ranking, then listens for role unlocks and level-ups.
    void Init();
    void OnEvent(GameEvent& e) override;
    void UpdateRank();

    const MasterRank& GetMasterRank() const { return m_masterRank; }
    const std::map<std::int32_t, std::unique_ptr<Rank>>& GetSystemRank() const { return m_systemRankDic; }
    // Every rival passed: no one has more fans than the player.
    bool IsAtTop() const { return m_masterRank.GetRankNum() == 1; }
    // Rivals passed and not claimed (the ranking button's red point).
    bool CanClaim() const;
    // The entry shown at a place: the player at the player's place, the rival of that place among the
    // rivals above it and of place − 1 below it. Null for a place outside 1 .. rivals + 1.
    const Rank* GetRankByRank(std::int32_t place) const;
    // Claims the reward of the entry at that place and shows it in the reward dialog; false (no dialog)
    // for the player's own entry, a rival not passed or one already claimed.
    bool CliaimReward(std::int32_t place);
    // Claims every passed, unclaimed rival at once and shows the sum in one reward dialog (diamonds
    // together, items merged by kind). No video doubling here: the dialog could double one item kind
    // only, so a player who wants doubles claims place by place. Answers the places claimed; 0 (no
    // dialog, nothing paid) when none can be.
    std::int32_t ClaimAll();

private:
    RankManager() = default;
    Rank* FindRankByRank(std::int32_t place) const;

    std::map<std::int32_t, std::unique_ptr<Rank>> m_systemRankDic;
    // The rivals by fans, the most first: index + 1 is a rival's place.
    std::vector<Rank*> m_byPlace;
    MasterRank m_masterRank;
    bool m_registered = false;
};
