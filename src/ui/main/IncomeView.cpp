/*
 * Shows the income per second on one label. Start draws it and subscribes to INCOME_EVENTS;
 * OnEvent then redraws at once if m_refresh allows it, and otherwise Update redraws when TakeHeld
 * reports a refresh that was held back.
 */
#include "ui/main/IncomeView.h"

#include "core/BigNumber.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"

namespace
{

constexpr std::int32_t INCOME_EVENTS[] = {
    GE_GOLD_CHANGED,     GE_ROLE_UNLOCKED, GE_ROLE_LEVEL_UP,      GE_INVEST_CHANGED,
    GE_BATTLE_COMPLETED, GE_JITIAN_DONE,   GE_ROLE_CARD_LEVEL_UP, GE_DOUBLE_GOLD_STATE_CHANGED,
    GE_TEXTS_CHANGED,
};

} // namespace

void IncomeView::Start()
{
    SetFeedsScreenOnly(true);
    // Drawn before listening, so the label is filled even if no event comes.
    UiUpdate();
    m_events.Listen(this, INCOME_EVENTS);
}

void IncomeView::OnDestroy()
{
    m_events.Clear();
}

void IncomeView::Update()
{
    if (m_refresh.TakeHeld())
        UiUpdate();
}

void IncomeView::OnEvent(GameEvent&)
{
    // The sum over ten roles on every gold change: only while somebody looks.
    if (m_refresh.Now())
        UiUpdate();
}

void IncomeView::UiUpdate()
{
    if (m_value)
        m_value->SetText(MainManager::Instance().GetIncomePerSecond().ToString());
}
