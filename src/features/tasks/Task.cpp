/*
 * Tracks one task whose goal is a total of gold earned. Reset sets the target from a baseline and
 * the current income, CheckComplete latches completion once the total passes it, and Claim pays
 * once. Target and flags are saved as they change and read back by the constructor, so a task
 * continues after a restart. The progress getters measure from TaskManager's begin gold.
 */
#include "features/tasks/Task.h"

#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "features/items/Item.h"
#include "features/items/ItemManager.h"
#include "features/tasks/TaskManager.h"
#include "task_data_generated.h"

Task::Task(const dataconfig::TASK_DATA* row) : m_id(row ? row->Id() : 0), m_taskData(row)
{
    m_target = SaveDataTools::GetBigNumber(GetSaveKeyTarget(), 0.0, 0, true);
    m_isComplete = SaveDataTools::GetBool(GetSaveKeyComplete(), false);
    m_isClaimed = SaveDataTools::GetBool(GetSaveKeyClaimed(), false);
}

// True only on the call that completes the task, so a caller can react once; later calls answer
// false until Reset.
bool Task::CheckComplete()
{
    if (m_isComplete)
        return false;
    if (!MainManager::Instance().GetTotalGold().IsBiggerThan(m_target))
        return false;
    m_isComplete = true;
    SaveDataTools::SetBool(GetSaveKeyComplete(), true);
    return true;
}

void Task::Reset(const BigNumber& baseline)
{
    m_isClaimed = false;
    SaveDataTools::SetBool(GetSaveKeyClaimed(), false);
    m_isComplete = false;
    SaveDataTools::SetBool(GetSaveKeyComplete(), false);
    const BigNumber seconds(m_taskData ? m_taskData->Need() : 0, m_taskData ? m_taskData->ZeroNum() : 0);
    // The income is fixed at this moment, so later growth reaches the target sooner. A baseline of
    // 1000, 5 gold per second and 60 seconds give 1300.
    m_target = baseline + MainManager::Instance().GetIncomePerSecond() * seconds;
    m_target.SetSaveValue(GetSaveKeyTarget());
    // The cached value belongs to the old target; GetShowTarget works it out again when next
    // asked.
    m_showTarget.reset();
}

bool Task::Claim()
{
    if (!CanClaim())
        return false;
    // Set and saved before the grants, so a claim made from inside them finds it already set.
    m_isClaimed = true;
    SaveDataTools::SetBool(GetSaveKeyClaimed(), true);
    MainManager::Instance().ChangeDiamond(GetRewardDiamondCount());
    ItemManager::Instance().ChangeItem(GetRewardItemId(), GetRewardItemCount());
    return true;
}

std::int32_t Task::GetRewardDiamondCount() const
{
    return m_taskData ? m_taskData->Diamond() : 0;
}

std::int32_t Task::GetRewardItemId() const
{
    return m_taskData ? m_taskData->Award() : 0;
}

std::int32_t Task::GetRewardItemCount() const
{
    return m_taskData ? m_taskData->AwardNum() : 0;
}

std::int32_t Task::GetPaidDiamonds() const
{
    const bool itemIsDiamonds = GetRewardItemId() == Item::ITEM_ID_DIAMOND && GetRewardItemCount() > 0;
    return GetRewardDiamondCount() + (itemIsDiamonds ? GetRewardItemCount() : 0);
}

bool Task::HasOtherItemReward() const
{
    return GetRewardItemId() != 0 && GetRewardItemId() != Item::ITEM_ID_DIAMOND && GetRewardItemCount() > 0;
}

BigNumber Task::GetShowTarget()
{
    // Computed once and kept until Reset, so the begin gold must be set before the first call.
    if (!m_showTarget)
        m_showTarget = m_target - TaskManager::Instance().GetTaskBeginGold();
    return *m_showTarget;
}

double Task::GetTargetComplete()
{
    const BigNumber show = GetShowTarget();
    // Keeps the division below from a zero or negative divisor; a completed task then reads just
    // above 1.
    if (!show.IsBiggerThanZero())
        return m_isComplete ? 1.0 + 1e-9 : 0.0;
    const BigNumber earned =
        MainManager::Instance().GetTotalGold() - TaskManager::Instance().GetTaskBeginGold();
    // With 1000 at the start, a target of 1300 and 1150 now, this is 150 / 300 = 0.5. It may
    // exceed 1.
    const BigNumber ratio = earned / show;
    // Far past the target (where a double of the ratio has no answer) the task is simply done.
    if (ratio.IsBiggerThan(FAR_PAST_TARGET))
        return FAR_PAST_TARGET.GetDouble();
    return ratio.GetDouble();
}
