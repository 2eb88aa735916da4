#include "features/tasks/TaskManager.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "task_data_generated.h"

#include <tuple>

namespace
{
constexpr std::int32_t TASK_EVENTS[] = {GE_GOLD_REWARDED, GE_NEW_DAY};

std::tuple<int, int, int> CalendarDay(std::int64_t ticks)
{
    const engine::LocalDateTime t = engine::FromTicks(ticks);
    return {t.year, t.month, t.day};
}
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
    if (!m_registered)
    {
        for (std::int32_t id : TASK_EVENTS)
            EventManager::GetInstance().RegisterEventReceiver(this, id);
        m_registered = true;
    }
    m_taskBeginGold = SaveDataTools::GetBigNumber(SAVE_KEY_TASK_BEGIN_GOLD, 0.0, 0);
    m_resetDate = SaveDataTools::GetDateTime(SAVE_KEY_TASK_RESET_DATE, 0);
    m_tasks.clear();
    for (const dataconfig::TASK_DATA& row : GameDataManager::GetInstance().GetTaskDataArray())
    {
        if (!m_tasks.try_emplace(row.Id(), &row).second)
            engine::Log::Error("task_data: task {} appears twice; the later row is ignored", row.Id());
    }
}

void TaskManager::UpdateByTime(float time)
{
    // A save from before the tasks kept their reset date holds no targets (every task would complete at
    // once, for free): its first frame starts today's tasks from now.
    if (m_resetDate <= 0)
        ResetTask();
    m_checkCompleteTime += time;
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
        if (IsResetDue())
            ResetTask();
        else
            engine::Log::Info("tasks were already reset on this day or a later one; kept");
    }
    else if (e.GetEventType() == GE_GOLD_REWARDED)
        CheckTaskComplete();
}

void TaskManager::CheckTaskComplete()
{
    bool completed = false;
    for (auto& [id, task] : m_tasks)
        completed |= task.CheckComplete();
    if (completed)
        EventManager::GetInstance().SendEvent(GE_TASK_COMPLETED);
}

bool TaskManager::IsResetDue() const
{
    // No reset saved yet (a fresh game, or a save from before the date was kept): due.
    if (m_resetDate <= 0)
        return true;
    return CalendarDay(m_resetDate) < CalendarDay(CommonTools::GetNowTimeLong());
}

void TaskManager::ResetTask()
{
    m_taskBeginGold = MainManager::Instance().GetTotalGold();
    m_taskBeginGold.SetSaveValue(SAVE_KEY_TASK_BEGIN_GOLD);
    m_resetDate = CommonTools::GetNowTimeLong();
    SaveDataTools::SetDateTime(SAVE_KEY_TASK_RESET_DATE, m_resetDate);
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
    for (auto& [id, task] : m_tasks)
        if (task.Claim())
            ++claimed;
    return claimed;
}
