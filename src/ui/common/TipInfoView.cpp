/*
 * Puts a text up and lets Update add frame times until the strip hides itself. ShowInfo sets the
 * text, duration and timer before it activates the object.
 */
#include "ui/common/TipInfoView.h"

#include "data/Language.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"

TipInfoView* TipInfoView::m_instance = engine::StaticResets::Registered<TipInfoView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

TipInfoView::~TipInfoView()
{
    // Other objects of this class may be destroyed while the strip lives, so only the cached one
    // clears the pointer.
    if (m_instance == this)
        m_instance = nullptr;
}

TipInfoView* TipInfoView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void TipInfoView::ShowInfo(const std::string& info, float showTime)
{
    if (m_infoText)
        m_infoText->SetText(info);
    m_showTime = showTime;
    m_updateTime = 0.0f;
    SetActive(true);
}

void TipInfoView::ShowInfoByLanguageKey(const std::string& key, float showTime)
{
    // The text is looked up once, when the tip is shown.
    ShowInfo(Language::GetContent(key), showTime);
}

void TipInfoView::Update()
{
    m_updateTime += engine::Engine::DeltaTime();
    if (m_showTime < m_updateTime)
    {
        m_updateTime = 0.0f;
        SetActive(false);
    }
}
