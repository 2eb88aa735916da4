/*
 * Shows a message for a limited time: ShowInfo sets the text, fits box and font to it and restarts
 * the timer, which Update advances until it hides the strip.
 */
#include "ui/common/TipInfoView.h"

#include "data/Language.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"
#include "engine/TextMeasure.h"

#include <algorithm>

TipInfoView* TipInfoView::m_instance = engine::StaticResets::Registered<TipInfoView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

TipInfoView::~TipInfoView()
{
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
    {
        m_infoText->SetText(info);
        FitText();
    }
    m_showTime = showTime;
    m_updateTime = 0.0f;
    SetActive(true);
}

void TipInfoView::FitText()
{
    engine::RectTransform& box = Owner().Transform();
    // Taken only once: later fits change both values, and each fit must start from the layout's
    // own.
    if (m_baseFontSize <= 0)
    {
        m_baseHeight = box.sizeDelta.y;
        m_baseFontSize = m_infoText->FontSize();
    }
    // The label stretches with the box, so its height is the box's less a fixed inset.
    const float inset = Owner().WorldRect().height - m_infoText->Owner().WorldRect().height;
    const float wrap = m_infoText->Owner().WorldRect().width;
    const float baseRoom = m_baseHeight - inset;
    // With m_maxHeight 0 this equals baseRoom, so the box cannot grow and only the font shrinks.
    const float maxRoom = std::max(m_baseHeight, m_maxHeight) - inset;
    const std::string& text = m_infoText->Text();
    // With a base height of 100, an inset of 20 and a maximum of 200, a text 120 high needs 144 of
    // the 180 available, so the box becomes 164; one 170 high needs 194, so the next smaller font
    // is tried.
    for (int size = m_baseFontSize;; --size)
    {
        const engine::TextExtent extent =
            engine::TextMeasure::Measure(text, size, m_infoText->Wrap() ? static_cast<int>(wrap) : 0);
        const bool narrow = extent.width <= wrap;
        // Negative means that the text does not fit at this size.
        float height = -1.0f;
        if (narrow && extent.height <= baseRoom)
            height = m_baseHeight;
        else if (narrow && extent.height + GROWN_GAP <= maxRoom)
            height = extent.height + GROWN_GAP + inset;
        if (height > 0.0f || size <= MIN_FONT_SIZE)
        {
            // At the smallest size a text that still does not fit gets all the room there is.
            box.sizeDelta.y = height > 0.0f ? height : maxRoom + inset;
            m_infoText->SetFontSize(size);
            return;
        }
    }
}

void TipInfoView::ShowInfoByLanguageKey(const std::string& key, float showTime)
{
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
