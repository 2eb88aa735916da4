#include "ui/main/GuideView.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/jitian/JitianManager.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr const char* STEP_KEYS[GuideView::STEP_COUNT] = {"guideHire", "guideLevel", "guideStep",
                                                          "guideTour"};

void SetVisible(engine::GameObject* object, bool visible)
{
    if (object && object->ActiveSelf() != visible)
        object->SetActive(visible);
}

} // namespace

bool GuideView::IsDue()
{
    if (SaveDataTools::GetBool(SAVE_KEY_DONE, false))
        return false;
    // A player with a second performer or a tour behind them needs no first-run guide.
    return MainManager::Instance().GetRoleLevel(2) <= 0 && JitianManager::Instance().GetJitianCount() == 0;
}

void GuideView::Awake()
{
    if (m_nextBtn)
        m_nextBtn->AddListener([this] { ClickNext(); });
    if (m_skipBtn)
        m_skipBtn->AddListener([this] { Finish(); });
    m_events.Listen(this, {GE_TEXTS_CHANGED});
}

void GuideView::OnEvent(GameEvent&)
{
    if (Owner().ActiveInHierarchy())
        ShowStep();
}

void GuideView::Start()
{
    if (!IsDue())
    {
        SetActive(false);
        return;
    }
    // Placing the bubble reads the layout and changes only what is drawn; a player who never
    // dismisses it (the scripted one) keeps it up all game.
    SetFeedsScreenOnly(true);
    m_step = 0;
    ShowStep();
}

void GuideView::Update()
{
    Place();
}

void GuideView::ClickNext()
{
    if (m_step + 1 >= STEP_COUNT)
    {
        Finish();
        return;
    }
    m_step = m_step + 1;
    ShowStep();
}

void GuideView::Finish()
{
    SaveDataTools::SetBool(SAVE_KEY_DONE, true);
    SetActive(false);
}

void GuideView::ShowStep()
{
    if (m_text)
        m_text->SetText(Language::GetContent(STEP_KEYS[m_step]));
    if (m_nextText)
        m_nextText->SetText(Language::GetContent(m_step + 1 >= STEP_COUNT ? "guideDone" : "guideNext"));
    Place();
}

void GuideView::Place()
{
    if (!m_bubble)
        return;
    const auto index = static_cast<std::size_t>(m_step);
    engine::GameObject* target =
        index < STEP_COUNT ? engine::GameObject::Find(m_targetPaths[index]) : nullptr;
    if (target && !target->ActiveInHierarchy())
        target = nullptr;
    const engine::Rect bubbleNow = m_bubble->WorldRect();
    float x = (engine::CANVAS_WIDTH - bubbleNow.width) / 2.0f;
    float y = (engine::CANVAS_HEIGHT - bubbleNow.height) / 2.0f;
    bool below = true;
    if (target)
    {
        const engine::Rect t = target->WorldRect();
        // Below the target when it is in the upper half, above it otherwise, centred on it.
        below = t.y + t.height / 2.0f < engine::CANVAS_HEIGHT / 2.0f;
        y = below ? t.y + t.height + GAP : t.y - GAP - bubbleNow.height;
        x = std::clamp(t.x + t.width / 2.0f - bubbleNow.width / 2.0f, 8.0f,
                       engine::CANVAS_WIDTH - bubbleNow.width - 8.0f);
    }
    SetVisible(m_arrowUp, target && below);
    SetVisible(m_arrowDown, target && !below);
    const engine::RectTransform& now = std::as_const(*m_bubble).Transform();
    // Written only when it moves: every write of a rectangle counts as a new layout to draw.
    if (now.anchoredPosition != engine::Vec2{x, y})
        m_bubble->Transform().anchoredPosition = {x, y};
}
