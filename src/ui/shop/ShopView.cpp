#include "ui/shop/ShopView.h"

#include "engine/StaticResets.h"
#include "ui/common/SoundManager.h"

ShopView* ShopView::m_instance = engine::StaticResets::Registered<ShopView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

ShopView::~ShopView()
{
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
