#include "ui/common/TooltipView.h"

#include "engine/PointerHover.h"
#include "engine/RectTransform.h"
#include "ui/common/TooltipSource.h"

#include <algorithm>
#include <utility>

void TooltipView::Start()
{
    // Follows the pointer's hover, which moves on by itself: nothing to count while nobody looks.
    SetFeedsScreenOnly(true);
    Hide();
}

void TooltipView::Update()
{
    const engine::PointerHover::State hover = engine::PointerHover::Current();
    const TooltipSource* source = hover.target ? TooltipSource::Find(hover.target) : nullptr;
    if (!source || (!hover.longPress && hover.seconds < SHOW_AFTER_SECONDS))
    {
        Hide();
        return;
    }
    ShowAt(source->Text(), hover.point.x, hover.point.y);
}

void TooltipView::Hide()
{
    m_shown.Get().clear();
    if (m_panel && m_panel->ActiveSelf())
        m_panel->SetActive(false);
}

void TooltipView::ShowAt(const std::string& text, float x, float y)
{
    if (!m_panel || !m_text || text.empty())
    {
        Hide();
        return;
    }
    if (text != m_shown.Get())
    {
        m_shown = text;
        m_text->SetText(text);
    }
    const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    const float height = lines * LINE_HEIGHT + 2.0f * PADDING;
    // Above the pointer (a finger or the cursor covers what is below it), else below; centred on it,
    // inside the canvas.
    float top = y - GAP - height;
    if (top < MARGIN)
        top = y + GAP;
    top = std::clamp(top, MARGIN, engine::CANVAS_HEIGHT - height - MARGIN);
    const float left = std::clamp(x - WIDTH / 2.0f, MARGIN, engine::CANVAS_WIDTH - WIDTH - MARGIN);
    // Written only when it moves: every write of a rectangle counts as a new layout to draw.
    const engine::RectTransform& now = std::as_const(*m_panel).Transform();
    if (now.anchoredPosition != engine::Vec2{left, top} || now.sizeDelta != engine::Vec2{WIDTH, height})
    {
        engine::RectTransform& rect = m_panel->Transform();
        rect.anchoredPosition = {left, top};
        rect.sizeDelta = {WIDTH, height};
    }
    if (!m_panel->ActiveSelf())
        m_panel->SetActive(true);
}
