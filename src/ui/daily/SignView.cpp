/*
 * Wires the sign-in panel's buttons and writes the diamond range from SignManager's constants into
 * its text. The ad button only asks for a rewarded video; signing in and closing the panel both
 * happen in the callback handed to that request.
 */
#include "ui/daily/SignView.h"

#include "data/Language.h"
#include "engine/StaticResets.h"
#include "features/sign/SignManager.h"
#include "ui/common/GameTools.h"

SignView* SignView::m_instance = engine::StaticResets::Registered<SignView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

SignView::~SignView()
{
    // The pointer is cleared only by the panel it refers to, so destroying a copy leaves the
    // cached panel reachable.
    if (m_instance == this)
        m_instance = nullptr;
}

SignView* SignView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void SignView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_adBtn->AddListener([this] { ClickAd(); });
    m_infoText->SetText(
        Language::GetContent("signInfo", {SignManager::MIN_DIAMOND, SignManager::MAX_DIAMOND}));
}

void SignView::ClickAd()
{
    GameTools::ShowReward(
        SignManager::AD_NAME_SIGN,
        [this]
        {
            SignManager::Instance().Sign();
            SetActive(false);
        },
        nullptr);
}
