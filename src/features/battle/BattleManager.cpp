/*
 * Holds a list of open milestones for each RID and shortens it from the front as roles level up.
 * Init builds the lists from the table and the current levels and registers for the level-up
 * event; OnEvent then passes the role to TryCompleteBattle. Counts, current and next level and the
 * step to the next milestone are worked out on request from these lists, the table and the role's
 * level, so Init has to run before any of them means something.
 */
#include "features/battle/BattleManager.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Log.h"

#include <algorithm>

BattleManager::~BattleManager()
{
    // Exists() is asked first because the event manager may already be gone when this singleton is
    // destroyed.
    if (m_registered && EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_ROLE_LEVEL_UP);
}

// May run again, as ClearAll does: the lists start afresh, and m_registered prevents a second
// registration.
void BattleManager::Init()
{
    m_notCompleteBattles.clear();
    m_previousOfRole.clear();
    // A role's rows rise in level in id order, but their ids may jump (rows added to the table later
    // take ids after every written one), so each row's predecessor of the same RID is kept.
    std::map<std::int32_t, const dataconfig::BATTLE_DATA*> lastOfRole;
    const MainManager& wallet = MainManager::Instance();
    const std::int32_t seen = SaveDataTools::GetInt(SAVE_KEY_SEEN_ID, SEEN_ID_BEFORE_KEY);
    // Starts from the saved id and only rises, so a table with lower ids cannot pull the saved
    // value down.
    std::int32_t last = seen;
    std::int32_t late = 0;
    for (const dataconfig::BATTLE_DATA& row : GameDataManager::GetInstance().GetBattleDataArray())
    {
        last = std::max(last, row.Id());
        // A reference into the map: null at a RID's first row, read as the predecessor and then
        // replaced by this row. With ids 3 and 8 in one RID, 3 maps to null and 8 to row 3.
        const dataconfig::BATTLE_DATA*& previous = lastOfRole[row.RID()];
        m_previousOfRole[row.Id()] = previous;
        previous = &row;
        // Created even if no row stays open, so a RID with everything reached has an empty list.
        std::vector<Battle>& list = m_notCompleteBattles[row.RID()];
        // With 227 saved and a role at level 4600, a row with id 230 and level 4500 adds its bonus
        // here, and 230 is saved below. A reached row with id 227 or lower adds nothing, and a row
        // of level 4700 goes into the open list.
        if (wallet.GetRoleLevel(row.RID()) < row.Level())
            list.emplace_back(row);
        else if (row.Id() > seen)
        {
            // Reached before the table had it: the record never got its bonus.
            BuffManager::Instance().AddBuff(Buff::BuffSystem::Battle, Battle(row).GetBuff());
            ++late;
        }
    }
    if (late > 0)
        engine::Log::Info("battle: {} milestones past id {} were passed before they were in the table; their "
                          "bonuses are added now",
                          late, seen);
    // Once saved, these ids no longer count as new, so the next Init does not add their bonuses
    // again.
    if (last != seen)
        SaveDataTools::SetInt(SAVE_KEY_SEEN_ID, last);
    if (!m_registered)
    {
        EventManager::GetInstance().RegisterEventReceiver(this, GE_ROLE_LEVEL_UP);
        m_registered = true;
    }
}

void BattleManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() != GE_ROLE_LEVEL_UP)
        return;
    // An event without a role parameter is ignored.
    if (const std::optional<std::int32_t> roleType = e.GetParamDataByIndex(0))
        TryCompleteBattle(*roleType);
}

bool BattleManager::TryCompleteBattle(std::int32_t roleType)
{
    // Both lists are always walked: one level-up may finish a role's milestone and an all-roles one.
    const bool own = CompleteFromList(m_notCompleteBattles[roleType]);
    const bool all = CompleteFromList(m_notCompleteBattles[ALL_ROLES]);
    if (!own && !all)
        return false;
    // Sent after both lists have been shortened, so a receiver that reads them sees the new state.
    EventManager::GetInstance().SendEvent(GE_BATTLE_COMPLETED, roleType);
    return true;
}

// Relies on the levels rising along the list. With milestones at 10, 25 and 50 and the role at 30,
// the first two complete, the third stops the loop, and both are erased in one go.
bool BattleManager::CompleteFromList(std::vector<Battle>& list)
{
    std::size_t done = 0;
    while (done < list.size() && list[done].TryComplete())
        ++done;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(done));
    return done > 0;
}

const std::vector<Battle>& BattleManager::GetBattleList(std::int32_t roleType)
{
    return m_notCompleteBattles[roleType];
}

const std::vector<Battle>* BattleManager::FindList(std::int32_t roleType) const
{
    auto it = m_notCompleteBattles.find(roleType);
    return it == m_notCompleteBattles.end() ? nullptr : &it->second;
}

std::int32_t BattleManager::GetTotalCount() const
{
    return static_cast<std::int32_t>(GameDataManager::GetInstance().GetBattleDataArray().ItemsLength());
}

// Counts what is no longer open: 100 rows with 40 still listed give 60. Before Init there are no
// lists, and the result would be the full total.
std::int32_t BattleManager::GetCompleteCount() const
{
    std::int32_t open = 0;
    for (const auto& [rid, list] : m_notCompleteBattles)
        open += static_cast<std::int32_t>(list.size());
    return GetTotalCount() - open;
}

std::optional<Battle> BattleManager::GetLastCompleteBattle(std::int32_t roleType) const
{
    const GameDataManager& data = GameDataManager::GetInstance();
    const std::vector<Battle>* open = FindList(roleType);
    if (open && !open->empty())
    {
        // The role's row before its first open one (their ids may jump, see Init).
        const auto previous = m_previousOfRole.find(open->front().GetId());
        // A null predecessor means the first milestone is still open, so none has been reached.
        if (previous != m_previousOfRole.end() && previous->second)
            return Battle(*previous->second);
        return std::nullopt;
    }
    // Every milestone reached: the highest at or below the level. A level equal to the top threshold
    // has reached the top milestone itself, not the one below it.
    const std::int32_t level = MainManager::Instance().GetRoleLevel(roleType);
    const dataconfig::BATTLE_DATA* best = nullptr;
    for (const dataconfig::BATTLE_DATA& row : data.GetBattleDataArray())
    {
        if (row.RID() != roleType || row.Level() > level)
            continue;
        if (!best || row.Level() > best->Level())
            best = &row;
    }
    if (!best)
        return std::nullopt;
    return Battle(*best);
}

std::int32_t BattleManager::GetCurrentLevel(std::int32_t roleType) const
{
    const std::optional<Battle> last = GetLastCompleteBattle(roleType);
    return last ? last->GetCompleteLevel() : 1;
}

std::int32_t BattleManager::GetNextLevel(std::int32_t roleType) const
{
    const std::vector<Battle>* open = FindList(roleType);
    if (open && !open->empty())
        return open->front().GetCompleteLevel();
    return GetCurrentLevel(roleType);
}

// At level 30 with the next milestone at 50 the step is 20. With all reached, GetNextLevel falls
// back to a level the role already has, and the step becomes 1.
std::int32_t BattleManager::GetLevelsToNextMilestone(std::int32_t roleType) const
{
    const Role* role = MainManager::Instance().GetRole(roleType);
    if (!role)
        return 0;
    const std::int32_t next = GetNextLevel(roleType);
    return next > role->GetLevel() ? next - role->GetLevel() : 1;
}

// Takes the same step as TryLevelUpToNextMilestone, so the price shown belongs to the levels that
// would be bought.
RoleLevelUpCost::Price BattleManager::GetNextMilestonePrice(std::int32_t roleType) const
{
    Role* role = MainManager::Instance().GetRole(roleType);
    return role ? role->GetLevelUpPriceOfLevels(GetLevelsToNextMilestone(roleType))
                : RoleLevelUpCost::Price{};
}

bool BattleManager::TryLevelUpToNextMilestone(std::int32_t roleType)
{
    Role* role = MainManager::Instance().GetRole(roleType);
    return role && role->TryLevelUpLevels(GetLevelsToNextMilestone(roleType));
}

std::vector<Battle> BattleManager::GetNotCompleteBattleList(std::int32_t roleType, std::int32_t count) const
{
    const std::vector<Battle>* open = FindList(roleType);
    // A negative count must be turned away before the cast below, where it would become a huge
    // unsigned number.
    if (!open || count <= 0)
        return {};
    const auto n = std::min(open->size(), static_cast<std::size_t>(count));
    return std::vector<Battle>(open->begin(), open->begin() + static_cast<std::ptrdiff_t>(n));
}

// Init does not restore the bonus of a milestone that is still reached and already seen, so the
// role levels have to be reset before this call.
void BattleManager::ClearAll()
{
    BuffManager::Instance().ClearBuff(Buff::BuffSystem::Battle);
    Init();
}
