/*
 * Shows the wallet's waiting offline gold and collects it on one of two paths, both ending in
 * AddOffLineGold and then Hide. The flag passed is true only on the rewarded-video path.
 */
#include "ui/main/OfflineView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "services/AdManager.h"
#include "ui/common/GameTools.h"

void OfflineView::Awake()
{
    m_closeBtn->AddListener([this] { ClickClose(); });
    m_doubleBtn->AddListener([this] { ClickDouble(); });
}

void OfflineView::Open()
{
    MainManager& wallet = MainManager::Instance();
    m_goldText->SetText(wallet.GetOffLineGold().ToString());
    m_leftTimeText->SetText(GameTools::GetDaysTimeString(static_cast<double>(wallet.GetOffLineTime())));
    // Activated last, so the panel appears with the new figures already set.
    Owner().SetActive(true);
}

void OfflineView::ClickClose()
{
    MainManager::Instance().AddOffLineGold(false);
    Hide();
}

void OfflineView::ClickDouble()
{
    if (!GameTools::IsRewardedReady())
        return;
    // Collecting and hiding wait for the callback; until it runs, the panel stays open and the
    // gold uncollected.
    AdManager::Instance().ShowRewarded(
        AD_NAME_DOUBLE_OFFLINE,
        [this]
        {
            MainManager::Instance().AddOffLineGold(true);
            Hide();
        },
        nullptr);
}

void OfflineView::Hide()
{
    Owner().SetActive(false);
}
