#pragma once
// Battle milestones: per role (and 99 for all roles) the milestones not reached yet, in table order. A
// role's level-up completes the reached ones at the front of its list and of the all-roles list, adds
// their bonuses and announces GE_BATTLE_COMPLETED. At start the lists are rebuilt from the role levels,
// and the bonuses of the reached ones are already in the buff record; the save keeps only the highest
// milestone id the record has seen, so a milestone the table gained since (new rows take ids above
// every existing one) that the levels already passed adds its bonus then, once.

#include "core/IEventReceiver.h"
#include "core/Singleton.h"
#include "economy/RoleLevelUpCost.h"
#include "features/battle/Battle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

class BattleManager : public Singleton<BattleManager>, public IEventReceiver
{
    friend class Singleton<BattleManager>;

public:
    static constexpr std::int32_t ALL_ROLES = 99;
    static constexpr const char* SAVE_KEY_SEEN_ID = "battle_seen_id";
    // A save from before the key saw the table that ended at this id (the milestones past level 4000 of
    // each role came after it).
    static constexpr std::int32_t SEEN_ID_BEFORE_KEY = 227;

    ~BattleManager() override;

    // Rebuilds the open lists from the current role levels (a battle already reached counts as complete
    // and adds nothing now, unless its id is past the highest the save has seen: then its bonus comes
    // now, without a banner) and listens to GE_ROLE_LEVEL_UP. The wallet and the buffs must be
    // initialised.
    void Init();
    void OnEvent(GameEvent& e) override;
    // Completes what the role's level allows in its list, then in the all-roles list; sends one
    // GE_BATTLE_COMPLETED with roleType when any completed. Returns whether any did.
    bool TryCompleteBattle(std::int32_t roleType);

    // The open list of a RID (created empty when missing).
    const std::vector<Battle>& GetBattleList(std::int32_t roleType);
    std::int32_t GetTotalCount() const;
    std::int32_t GetCompleteCount() const;
    // The milestone the role reached last: the one before its first open one, or with none open the
    // highest one at or below its level. Nothing when it has reached none.
    std::optional<Battle> GetLastCompleteBattle(std::int32_t roleType) const;
    // The level of the last reached milestone; 1 when none is reached.
    std::int32_t GetCurrentLevel(std::int32_t roleType) const;
    // The level of the first open milestone; with every one reached there is none to report, so the
    // current level (the role panel then shows its bar full).
    std::int32_t GetNextLevel(std::int32_t roleType) const;
    // A milestone of the role is still open (false once every one is reached).
    bool HasNextLevel(std::int32_t roleType) const
    {
        return GetNextLevel(roleType) > GetCurrentLevel(roleType);
    }
    // The level-up step to the next milestone: the levels from the role's level up to its first open
    // milestone above it; one level once every milestone is reached (the step keeps buying instead of
    // going dead), 0 for a role that is not one. Its price and its purchase go through the role, so
    // they stop at the top level and are refused as any level-up is.
    std::int32_t GetLevelsToNextMilestone(std::int32_t roleType) const;
    RoleLevelUpCost::Price GetNextMilestonePrice(std::int32_t roleType) const;
    bool TryLevelUpToNextMilestone(std::int32_t roleType);
    // The first count open milestones of the RID (fewer when fewer remain).
    std::vector<Battle> GetNotCompleteBattleList(std::int32_t roleType, std::int32_t count) const;
    // The prestige without kept levels: every Battle buff dropped, then the lists rebuilt.
    void ClearAll();

private:
    BattleManager() = default;
    // Completes from the front of one list; stops at the first not reached.
    bool CompleteFromList(std::vector<Battle>& list);
    const std::vector<Battle>* FindList(std::int32_t roleType) const;

    std::map<std::int32_t, std::vector<Battle>> m_notCompleteBattles;
    // By battle id, the row of the same RID before it in the table (null for a RID's first).
    std::unordered_map<std::int32_t, const dataconfig::BATTLE_DATA*> m_previousOfRole;
    bool m_registered = false;
};
