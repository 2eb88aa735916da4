/*
 * Steps one shared level-up amount round its cycle and shows it in two labels. Start binds the
 * press and draws the first texts; from then on Click changes the step, redraws and posts the
 * event, while OnEvent only redraws. The step is static, so other code reads it without holding
 * this button.
 */
#include "ui/role/LevelUpNumBtn.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "data/Language.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"

#include <string>

LevelUpNumBtn::LevelUpType LevelUpNumBtn::m_levelUpType =
    engine::StaticResets::Registered<LevelUpNumBtn::LevelUpType>(
        engine::StaticResets::Layer::Game, [] { ResetForTests(); }, LevelUpNumBtn::LevelUpType::One);

LevelUpNumBtn::LevelUpType LevelUpNumBtn::NextLevelUpType(LevelUpType type)
{
    switch (type)
    {
    case LevelUpType::One:
        return LevelUpType::Ten;
    case LevelUpType::Ten:
        return LevelUpType::Hundred;
    case LevelUpType::Hundred:
        return LevelUpType::Milestone;
    case LevelUpType::Milestone:
        return LevelUpType::Max;
    case LevelUpType::Max:
        return LevelUpType::One;
    }
    // Reached only by a value that no case names; it starts the cycle again.
    return LevelUpType::One;
}

void LevelUpNumBtn::Start()
{
    m_button = Owner().GetComponent<engine::Button>();
    if (m_button)
        m_button->AddListener([this] { Click(); });
    else
        engine::Log::Error("LevelUpNumBtn: {} has no button to listen to", Owner().Path());
    UiUpdate();
    m_events.Listen(this, {GE_TEXTS_CHANGED});
}

void LevelUpNumBtn::OnEvent(GameEvent&)
{
    // Start listens for one event type, so the type needs no check here.
    UiUpdate();
}

void LevelUpNumBtn::Click()
{
    // Set before the event is posted, so a panel that handles it reads the new step.
    m_levelUpType = NextLevelUpType(m_levelUpType);
    UiUpdate();
    // Queued: every panel refreshes once at the bus's tick, not inside this press.
    EventManager::GetInstance().PostEvent(GE_LEVEL_UP_TYPE_CHANGED);
}

void LevelUpNumBtn::UiUpdate()
{
    if (m_levelUpType == LevelUpType::Max)
    {
        m_levelUpText->SetText(Language::GetContent("max"));
        m_levelUpNumText->SetText(Language::GetContent("count"));
        return;
    }
    if (m_levelUpType == LevelUpType::Milestone)
    {
        m_levelUpText->SetText(Language::GetContent("count"));
        m_levelUpNumText->SetText(Language::GetContent(MILESTONE_STEP_KEY));
        return;
    }
    m_levelUpText->SetText(Language::GetContent("count"));
    // Just the fixed steps get here, and their enum value is the number itself: Ten gives "x 10".
    m_levelUpNumText->SetText("x " + std::to_string(static_cast<int>(m_levelUpType)));
}
