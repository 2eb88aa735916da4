/*
 * Drives the daily tasks from the frame time and from events, and leaves target, completion and
 * claim to each Task. Init restores the baseline and the reset date and must run before the first
 * UpdateByTime, which takes a missing date as a reason to reset. After that only ResetTask moves
 * the baseline, so all tasks of a day count from the same gold.
 */
#include "features/tasks/TaskManager.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "task_data_generated.h"

namespace
{
constexpr std::int32_t TASK_EVENTS[] = {GE_GOLD_REWARDED, GE_NEW_DAY};
} // namespace

TaskManager::~TaskManager()
{
    if (!m_registered || !EventManager::Exists())
        return;
    for (std::int32_t id : TASK_EVENTS)
        EventManager::GetInstance().UnRegisterEventReceiver(this, id);
}

void TaskManager::Init()
{
    // A second Init reloads the state below but does not register the receiver twice.
    if (!m_registered)
    {
        for (std::int32_t id : TASK_EVENTS)
            EventManager::GetInstance().RegisterEventReceiver(this, id);
        m_registered = true;
    }
    m_taskBeginGold = SaveDataTools::GetBigNumber(SAVE_KEY_TASK_BEGIN_GOLD, 0.0, 0, true);
    m_reset.Load();
    m_tasks.clear();
    for (const dataconfig::TASK_DATA& row : GameDataManager::GetInstance().GetTaskDataArray())
    {
        // An id already in the map leaves its task untouched, so the first row wins.
        if (!m_tasks.try_emplace(row.Id(), &row).second)
            engine::Log::Error("task_data: task {} appears twice; the later row is ignored", row.Id());
    }
}

void TaskManager::UpdateByTime(float time)
{
    // A save from before the tasks kept their reset date holds no targets (every task would complete at
    // once, for free): its first frame starts today's tasks from now.
    if (m_reset.Date() <= 0)
        ResetTask();
    m_checkCompleteTime += time;
    // The timer restarts from zero: 4.9 s plus a frame of 0.2 s checks once and drops the 0.1 s
    // over.
    if (m_checkCompleteTime > CHECK_TIME)
    {
        CheckTaskComplete();
        m_checkCompleteTime = 0.0f;
    }
}

void TaskManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_NEW_DAY)
    {
        if (m_reset.IsDue())
            ResetTask();
        else
            engine::Log::Info("tasks were already reset on this day or a later one; kept");
    }
    else if (e.GetEventType() == GE_GOLD_REWARDED)
        CheckTaskComplete();
}

void TaskManager::CheckTaskComplete()
{
    // The |= still calls CheckComplete after one task has completed; a short-circuit would skip
    // the rest.
    bool completed = false;
    for (auto& [id, task] : m_tasks)
        completed |= task.CheckComplete();
    if (completed)
        EventManager::GetInstance().SendEvent(GE_TASK_COMPLETED);
}

void TaskManager::ResetTask()
{
    m_taskBeginGold = MainManager::Instance().GetTotalGold();
    m_taskBeginGold.SetSaveValue(SAVE_KEY_TASK_BEGIN_GOLD);
    m_reset.Done();
    for (auto& [id, task] : m_tasks)
        task.Reset(m_taskBeginGold);
}

bool TaskManager::CanClaim() const
{
    for (const auto& [id, task] : m_tasks)
        if (task.CanClaim())
            return true;
    return false;
}

std::int32_t TaskManager::ClaimAll()
{
    std::int32_t claimed = 0;
    // Claim itself refuses open and already claimed tasks, so the count holds paid ones only.
    for (auto& [id, task] : m_tasks)
        if (task.Claim())
            ++claimed;
    return claimed;
}
