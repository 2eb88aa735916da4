/*
 * Keeps the shop panel's diamond count current while the panel is enabled. OnEnable draws the
 * count and starts listening for GE_DIAMOND_CHANGED, OnEvent draws it again, and OnDisable drops
 * the subscription.
 */
#include "ui/shop/ShopView.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "engine/StaticResets.h"
#include "ui/common/GameTools.h"
#include "ui/common/SoundManager.h"

ShopView* ShopView::m_instance = engine::StaticResets::Registered<ShopView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

ShopView::~ShopView()
{
    // Another copy's end must leave the cached instance alone.
    if (m_instance == this)
        m_instance = nullptr;
}

ShopView* ShopView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void ShopView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { ClickCloseBtn(); });
}

void ShopView::ClickCloseBtn()
{
    SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
    SetActive(false);
}

void ShopView::OnEnable()
{
    // Changes made while the panel was disabled were not heard, so the count is read once here.
    UiUpdateDiamond();
    m_events.Listen(this, {GE_DIAMOND_CHANGED});
}

void ShopView::OnDisable()
{
    m_events.Clear();
}

void ShopView::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_DIAMOND_CHANGED)
        UiUpdateDiamond();
}

void ShopView::UiUpdateDiamond()
{
    if (m_diamondText)
        m_diamondText->SetText(GameTools::GetCountString(MainManager::Instance().GetDiamond()));
}
