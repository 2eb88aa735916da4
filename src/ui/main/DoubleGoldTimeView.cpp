/*
 * Wires the offer's two buttons: one hides the panel, the other plays a rewarded video whose
 * callback grants the time and then hides it.
 */
#include "ui/main/DoubleGoldTimeView.h"

#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/AdManager.h"
#include "ui/common/GameTools.h"

void DoubleGoldTimeView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_adBtn->AddListener([this] { ClickAd(); });
}

void DoubleGoldTimeView::SetActive(bool val)
{
    Owner().SetActive(val);
}

void DoubleGoldTimeView::ClickAd()
{
    // With no video ready the click changes nothing and the panel stays open.
    if (!GameTools::IsRewardedReady())
        return;
    AdManager::Instance().ShowRewarded(
        AD_NAME_DOUBLE_GOLD_TIME,
        [this]
        {
            MainManager::Instance().ChangeDoubleGoldTime(ADD_DOUBLE_GOLD_SECONDS, true);
            SetActive(false);
        },
        nullptr);
}
