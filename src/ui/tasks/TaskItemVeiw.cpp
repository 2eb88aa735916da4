/*
 * Draws one task's state into a row and claims its reward on a press. The row keeps no state but
 * the task pointer: UiUpdate reads everything from the task, and ClickClaim calls it again after a
 * successful claim. Without a task both do nothing.
 */
#include "ui/tasks/TaskItemVeiw.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "data/LanguageParam.h"
#include "features/tasks/Task.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"

#include <cstdio>

void TaskItemVeiw::Awake()
{
    if (m_claimBtn)
        m_claimBtn->AddListener([this] { ClickClaim(); });
}

std::string TaskItemVeiw::ProgressText(double complete)
{
    // The test is strict: 1.5 gives "100%", while exactly 1.0 goes on to the format and gives
    // "100.00%", as 0.5 gives "50.00%".
    if (complete > 1.0)
        return "100%";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", complete * 100.0);
    return text;
}

void TaskItemVeiw::UiUpdate()
{
    Task* task = m_task;
    if (!task)
        return;
    if (m_claimBtn)
    {
        // The claim button and the claimed marker swap places, both driven by IsClaimed.
        m_claimBtn->Owner().SetActive(!task->IsClaimed());
        // Unfinished: the button looks out of reach, and a press says why.
        m_claimBtn->SetDimmed(!task->CanClaim());
    }
    if (m_hasClaimed)
        m_hasClaimed->SetActive(task->IsClaimed());
    // Diamonds show once, with the one diamond icon, however the table splits them.
    const bool otherItem = task->HasOtherItemReward();
    if (m_itemImg)
    {
        m_itemImg->Owner().SetActive(otherItem);
        // The sprite is looked up only when there is an item other than diamonds to show.
        if (otherItem)
            m_itemImg->SetSprite(GameTools::GetItemImage(task->GetRewardItemId()));
    }
    if (m_itemCountText)
    {
        m_itemCountText->Owner().SetActive(otherItem);
        m_itemCountText->SetText(std::to_string(task->GetRewardItemCount()));
    }
    if (m_diamondCountText)
        m_diamondCountText->SetText(std::to_string(task->GetPaidDiamonds()));
    if (m_infoText)
        m_infoText->SetText(Language::GetContent("taskInfo", {task->GetShowTarget()}));
    const double complete = task->GetTargetComplete();
    if (m_completeText)
        m_completeText->SetText(ProgressText(complete));
    if (m_completeImage)
        m_completeImage->SetFillAmount(static_cast<float>(complete));
}

void TaskItemVeiw::ClickClaim()
{
    Task* task = m_task;
    if (!task)
        return;
    TipInfoView* tip = TipInfoView::GetInstance();
    // A refused claim returns before the refresh, as nothing in the row has changed.
    if (!task->Claim())
    {
        if (tip)
            tip->ShowInfoByLanguageKey("taskNotComplete", TIP_TIME);
        return;
    }
    if (tip)
        tip->ShowInfoByLanguageKey("claimSuccess", TIP_TIME);
    UiUpdate();
}
