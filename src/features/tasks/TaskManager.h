#pragma once
// The daily tasks. Completion is checked every CHECK_TIME seconds and on every gold reward; a check that
// completes any task sends one GE_TASK_COMPLETED. A new calendar day (GE_NEW_DAY from the wallet) resets
// every task from the lifetime gold and the income of that moment; an unclaimed reward of the day
// before is lost.
//
// A day resets once: the date of the last reset is saved, and a GE_NEW_DAY on that date or on an
// earlier one (the device clock moved back, the wallet then sees a new day on its return) resets
// nothing, so a clock moved back and forth never hands out a day's rewards twice.

#include "core/BigNumber.h"
#include "core/DailyReset.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"
#include "features/tasks/Task.h"

#include <cstdint>
#include <map>

class TaskManager : public Singleton<TaskManager>, public IUpdator, public IEventReceiver
{
    friend class Singleton<TaskManager>;

public:
    static constexpr const char* SAVE_KEY_TASK_BEGIN_GOLD = "task_begin_gold";
    static constexpr const char* SAVE_KEY_TASK_RESET_DATE = "task_reset_date";
    static constexpr float CHECK_TIME = 5.0f;

    ~TaskManager() override;

    // Listens for gold rewards and new days, reads the baseline, builds a task per table row. Before the
    // wallet, so the first start's GE_NEW_DAY finds it listening.
    void Init();

    std::map<std::int32_t, Task>& GetAllTasks() { return m_tasks; }
    const std::map<std::int32_t, Task>& GetAllTasks() const { return m_tasks; }
    const BigNumber& GetTaskBeginGold() const { return m_taskBeginGold; }
    // The day of the last reset (ticks at that moment); 0 before the first.
    std::int64_t GetResetDate() const { return m_reset.Date(); }

    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;
    void CheckTaskComplete();
    // The new day's reset of every task, now.
    void ResetTask();
    bool CanClaim() const;
    // Claims every complete, unclaimed task (each pays as its own claim does). Answers the tasks
    // claimed; 0 (nothing paid) when none can be.
    std::int32_t ClaimAll();

private:
    TaskManager() = default;
    float m_checkCompleteTime = 0.0f;
    BigNumber m_taskBeginGold;
    DailyReset m_reset{SAVE_KEY_TASK_RESET_DATE};
    std::map<std::int32_t, Task> m_tasks;
    bool m_registered = false;
};
