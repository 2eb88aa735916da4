/*
 * Leads two buttons to the same JitianManager call: the plain one directly with false, the ad one
 * with true from the rewarded video's callback.
 */
#include "ui/jitian/JitianConfirmView.h"

#include "engine/StaticResets.h"
#include "features/jitian/JitianManager.h"
#include "ui/common/GameTools.h"

JitianConfirmView* JitianConfirmView::m_view = engine::StaticResets::Registered<JitianConfirmView*>(
    engine::StaticResets::Layer::Game, [] { m_view = nullptr; }, nullptr);

JitianConfirmView::~JitianConfirmView()
{
    if (m_view == this)
        m_view = nullptr;
}

JitianConfirmView* JitianConfirmView::GetView()
{
    return CachedInstance(m_view, GAME_OBJECT_NAME);
}

void JitianConfirmView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_adBtn->AddListener([this] { ClickAd(); });
    m_notAdBtn->AddListener([this] { ClickNotAd(); });
}

void JitianConfirmView::ClickAd()
{
    // The prestige and the closing stay inside the callback. Placed after this call they would no
    // longer depend on the video being completed.
    GameTools::ShowReward(
        AD_NAME_JITIAN_KEEP,
        [this]
        {
            JitianManager::Instance().Jitian(true);
            SetActive(false);
        },
        nullptr);
}

void JitianConfirmView::ClickNotAd()
{
    JitianManager::Instance().Jitian(false);
    SetActive(false);
}
