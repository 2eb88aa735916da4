/*
 * Claims through TaskManager first, then refreshes the task panel so its rows show the new state,
 * and last reports the count in a tip. A missing panel or tip view skips only its own step; the
 * claims already made stand.
 */
#include "ui/tasks/TaskClaimAllBtn.h"

#include "data/Language.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "features/tasks/TaskManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/tasks/TaskView.h"

void TaskClaimAllBtn::Awake()
{
    if (auto* button = Owner().GetComponent<engine::Button>())
        button->AddListener([this] { Click(); });
    else
        engine::Log::Error("TaskClaimAllBtn: {} has no button to listen to", Owner().Path());
}

void TaskClaimAllBtn::Click()
{
    const std::int32_t claimed = TaskManager::Instance().ClaimAll();
    if (TaskView* view = TaskView::GetInstance())
        view->UiUpdate();
    TipInfoView* tip = TipInfoView::GetInstance();
    if (!tip)
        return;
    if (claimed == 0)
        tip->ShowInfoByLanguageKey("claimAllNone", TIP_TIME);
    else
        tip->ShowInfo(Language::GetContent("taskClaimAll", {claimed}), TIP_TIME);
}
