/*
 * Runs the chosen kind of prestige and closes the panel. Both ways end in JitianManager::Jitian,
 * with true for the kept prestige and false for the plain one, and both leave the wording of a
 * refusal to JitianView::TellRefusal.
 */
#include "ui/jitian/JitianConfirmView.h"

#include "engine/StaticResets.h"
#include "features/jitian/JitianManager.h"
#include "ui/common/GameTools.h"
#include "ui/jitian/JitianView.h"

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
    // No video for a prestige the manager would refuse.
    if (JitianView::TellRefusal())
    {
        SetActive(false);
        return;
    }
    GameTools::ShowReward(
        AD_NAME_JITIAN_KEEP,
        [this]
        {
            // Asked again because the state may have changed while the video played; the check
            // before it is no guarantee.
            if (!JitianManager::Instance().Jitian(true))
                JitianView::TellRefusal();
            SetActive(false);
        },
        nullptr);
}

void JitianConfirmView::ClickNotAd()
{
    // No check is needed first, since no video is at stake: the manager's own answer decides.
    if (!JitianManager::Instance().Jitian(false))
        JitianView::TellRefusal();
    SetActive(false);
}
