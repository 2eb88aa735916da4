/*
 * Drives the three layouts of the timed reward panel from the state RewardManager reports.
 * OnEnable, and Update while the waiting layout is up, redraw the countdown and let Refresh choose
 * between waiting and ready; ShowResult brings up the third layout after a successful claim. The
 * diamond speed-up leaves this panel and goes on in ConfirmView, whose answer arrives in a static
 * method.
 */
#include "ui/daily/RewardView.h"

#include "core/CommonTools.h"
#include "data/Language.h"
#include "engine/StaticResets.h"
#include "features/sign/RewardManager.h"
#include "services/AdManager.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"

RewardView* RewardView::m_instance = engine::StaticResets::Registered<RewardView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

RewardView::~RewardView()
{
    // Only the cached object clears the pointer, so destroying a copy leaves the cached panel
    // known.
    if (m_instance == this)
        m_instance = nullptr;
}

RewardView* RewardView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void RewardView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_resultBtn->AddListener([this] { SetActive(false); });
    m_adBtn->AddListener([this] { ClickAd(); });
    m_speedUpBtn->AddListener([this] { ClickSpeedUp(); });
}

void RewardView::OnEnable()
{
    // The countdown is right from the first frame the panel is seen.
    UpdateLeftTime();
    Refresh();
}

void RewardView::Update()
{
    // The waiting block doubles as the state flag: once Refresh or ShowResult hides it the polling
    // stops, so no later frame calls Refresh and hides the result.
    if (!m_speedUp->ActiveSelf())
        return;
    UpdateLeftTime();
    Refresh();
}

void RewardView::UpdateLeftTime()
{
    const float left = static_cast<float>(RewardManager::Instance().GetLeftTime());
    m_leftTimeText->SetText(CommonTools::GetTimeString(left));
}

void RewardView::Refresh()
{
    const bool ready = RewardManager::Instance().CanGetReward();
    m_speedUp->SetActive(!ready);
    m_speedUpBtn->SetDimmed(!RewardManager::Instance().CanSpeedUp());
    m_reward->SetActive(ready);
    m_result->SetActive(false);
}

void RewardView::ClickAd()
{
    if (!GameTools::IsRewardedReady())
        return;
    AdManager::Instance().ShowRewarded(
        AD_NAME_REWARD,
        [this]
        {
            // The claim is decided when the video pays out; if it is refused, the layout stays as
            // it was.
            if (RewardManager::Instance().ClaimReward())
                ShowResult();
        },
        nullptr);
}

void RewardView::ShowResult()
{
    m_rewardText->SetText(RewardManager::Instance().GetRewardGold().ToString());
    m_result->SetActive(true);
    m_speedUp->SetActive(false);
    m_reward->SetActive(false);
}

void RewardView::ClickSpeedUp()
{
    // Too few diamonds: said at once, without asking first.
    if (!RewardManager::Instance().CanSpeedUp())
    {
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("diamondNotEnough", TIP_TIME);
        return;
    }
    SetActive(false);
    ConfirmView* confirm = ConfirmView::GetInstance();
    if (!confirm)
        return;
    // This price only fills the question; it is not passed on to the purchase.
    const std::int32_t price = RewardManager::Instance().GetSpeedUpDiamonds();
    confirm->Show(
        Language::GetContent("rewardSpeedUp", {price}), [] { ConfirmSpeedUp(); }, nullptr);
}

void RewardView::ConfirmSpeedUp()
{
    // The manager prices it again: time has passed since the question was asked.
    const bool paid = RewardManager::Instance().SpeedUp();
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey(paid ? "rewardSpeedUpSuccess" : "diamondNotEnough", TIP_TIME);
}
