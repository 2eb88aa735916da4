/*
 * Turns a press into one ClaimAll call, then refreshes the ranking panel if there is one.
 */
#include "ui/ranking/RankClaimAllBtn.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "features/ranking/RankManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/ranking/RankView.h"

void RankClaimAllBtn::Awake()
{
    if (auto* button = Owner().GetComponent<engine::Button>())
        button->AddListener([this] { Click(); });
    else
        engine::Log::Error("RankClaimAllBtn: {} has no button to listen to", Owner().Path());
}

void RankClaimAllBtn::Click()
{
    const std::int32_t claimed = RankManager::Instance().ClaimAll();
    // Refreshes even when nothing was claimed, so the rows match the manager's state after each
    // press.
    if (RankView* view = RankView::GetInstance())
        view->UiUpdate();
    // The tip appears only for a count of zero.
    if (claimed == 0)
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("claimAllNone", TIP_TIME);
}
