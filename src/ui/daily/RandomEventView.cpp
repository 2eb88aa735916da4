/*
 * Opens on a DialogGate request, keeps both gold offers and pays at most one of them per opening.
 * The close button and the completed video both end in Collect, where m_open lets only the first
 * one through.
 */
#include "ui/daily/RandomEventView.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/StaticResets.h"
#include "services/AdManager.h"
#include "ui/common/GameTools.h"

RandomEventView* RandomEventView::m_view = engine::StaticResets::Registered<RandomEventView*>(
    engine::StaticResets::Layer::Game, [] { m_view = nullptr; }, nullptr);

RandomEventView::~RandomEventView()
{
    if (m_view == this)
        m_view = nullptr;
}

RandomEventView* RandomEventView::GetView()
{
    return CachedInstance(m_view, GAME_OBJECT_NAME);
}

bool RandomEventView::ShowRequest(const DialogGate::GoldOffer& offer)
{
    RandomEventView* view = GetView();
    if (!view)
        return false;
    view->Show(offer.fix, offer.fixMinute, offer.ad, offer.adMinute);
    return true;
}

void RandomEventView::Awake()
{
    m_closeBtn->AddListener([this] { ClickClose(); });
    m_adBtn->AddListener([this] { ClickAd(); });
}

void RandomEventView::Show(const BigNumber& fix, int fixMinute, const BigNumber& ad, int adMinute)
{
    m_fix = fix;
    m_ad = ad;
    // Arms Collect again after an earlier payout cleared the flag.
    m_open = true;
    m_fixRewardText->SetText(fix.ToString());
    m_fixText->SetText(Language::GetContent("minuteReward", {fixMinute}));
    m_adRewardText->SetText(ad.ToString());
    m_adText->SetText(Language::GetContent("minuteReward", {adMinute}));
    SetActive(true);
}

void RandomEventView::ClickClose()
{
    Collect(m_fix);
}

void RandomEventView::ClickAd()
{
    // The check shows its own tip when no video is ready; the panel stays open, so the player can
    // try again or close it for the fixed offer.
    if (!GameTools::IsRewardedReady())
        return;
    // The callback reads m_ad when it runs, not at the click, so an event that replaced the offer
    // meanwhile pays its new amount.
    AdManager::Instance().ShowRewarded(
        AD_NAME_RANDOM_EVENT, [this] { Collect(m_ad); }, nullptr);
}

void RandomEventView::Collect(const BigNumber& gold)
{
    if (!m_open)
        return;
    // Cleared before the gold and the event go out, so a listener that leads back here cannot
    // collect a second time.
    m_open = false;
    MainManager::Instance().AddGold(gold);
    // Sent after AddGold, so listeners run once the gold has been handed over.
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    SetActive(false);
}
