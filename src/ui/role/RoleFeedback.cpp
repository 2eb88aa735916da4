/*
 * Watches one role and turns its payouts, level-ups and refusals into motion, sound or tips.
 * Update finds a payout by comparing the cycle time with the last frame's, OnEvent picks out
 * level-ups of this row's role, and the view calls the two Refuse methods. Floats and bursts are
 * copies made by Spawn, which returns null when nothing should be shown, so its callers check for
 * that.
 */
#include "ui/role/RoleFeedback.h"

#include "core/BigNumber.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/Role.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Label.h"
#include "engine/TweenSequence.h"
#include "ui/common/SoundManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/common/ViewPreferences.h"
#include "ui/role/RoleView.h"

#include <string>

void RoleFeedback::Fields(engine::FieldVisitor& f)
{
    f("m_view", m_view);
    f("m_payoutTemplate", m_payoutTemplate);
    f("m_levelUpTemplate", m_levelUpTemplate);
}

void RoleFeedback::Start()
{
    // Floats and bursts are for eyes only: a fast run without a screen skips them.
    SetFeedsScreenOnly(true);
    m_events.Listen(this, {GE_ROLE_LEVEL_UP});
}

void RoleFeedback::OnDestroy()
{
    m_events.Clear();
}

void RoleFeedback::Update()
{
    const Role* role = m_view ? m_view->m_role.Get() : nullptr;
    if (!role || role->IsLock())
    {
        // A role locked or missing now has no last cycle time worth comparing; the next valid
        // frame only records one.
        m_tracking = false;
        return;
    }
    // The time climbs during a cycle and drops at a payout: 2.9 at the last frame and 0.1 now
    // means the role has paid.
    const float cycleTime = role->GetAddGoldTime();
    // Fast cycles pay many times a second; their bar is replaced by a steady pulse and so is their float.
    if (m_tracking && cycleTime < m_lastCycleTime && m_view->IsShowAddGoldBar())
        ShowPayout();
    m_lastCycleTime = cycleTime;
    m_tracking = true;
}

void RoleFeedback::OnEvent(GameEvent& e)
{
    const Role* role = m_view ? m_view->m_role.Get() : nullptr;
    // Parameter 0 of the event is the role type; the level-ups of other roles are left to their
    // own rows.
    if (e.GetEventType() != GE_ROLE_LEVEL_UP || !role || e.GetParamDataByIndex(0) != role->GetRoleType())
        return;
    SoundManager::PlaySfx(SFX_LEVEL_UP);
    ShowLevelUp();
}

engine::GameObject* RoleFeedback::Spawn(const engine::GameObject* templ)
{
    // A float or burst nobody could see is not created at all.
    if (!templ || ViewPreferences::IsReduceMotion() || !Owner().ActiveInHierarchy() ||
        !engine::Engine::ScreenWatchedThisFrame())
        return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*templ, templ->Parent());
    copy->SetActive(true);
    return copy;
}

void RoleFeedback::ShowPayout()
{
    engine::GameObject* text = Spawn(m_payoutTemplate);
    if (!text)
        return;
    if (auto* label = text->GetComponent<engine::Label>())
    {
        std::string text = "+"; // appended, not "+" + text: GCC 12 sees a false overlap in that form
        text += m_view->m_role.Get()->GetAddGold().ToString();
        label->SetText(std::move(text));
    }
    // y grows downwards here, so the rise is subtracted.
    engine::Vec2 to = text->Transform().anchoredPosition;
    to.y -= FLOAT_RISE;
    engine::TweenSequence::On(text)->Move(to, FLOAT_TIME).Play();
}

void RoleFeedback::ShowLevelUp()
{
    engine::GameObject* burst = Spawn(m_levelUpTemplate);
    if (!burst)
        return;
    burst->Transform().scale = {0.5f, 0.5f};
    engine::TweenSequence::On(burst)->ScaleTo({1.25f, 1.25f}, BURST_TIME).Play();
}

void RoleFeedback::RefuseAtMaxLevel()
{
    SoundManager::PlaySfx(SFX_REFUSED);
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey(RoleView::MAX_LEVEL_TIP_KEY, REFUSED_TIP_TIME);
}

void RoleFeedback::Refuse(engine::Button* button)
{
    SoundManager::PlaySfx(SFX_REFUSED);
    if (ViewPreferences::IsReduceMotion() || !button)
    {
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("goldNotEnough", REFUSED_TIP_TIME);
        return;
    }
    engine::GameObject* object = &button->Owner();
    engine::TweenSequence* shake = engine::TweenSequence::On(object);
    shake->Complete(); // a shake still running ends where it started
    shake->Clear();
    // Read after Complete, otherwise a second tap during a shake would take a shifted position as
    // home and the button would creep away.
    const engine::Vec2 home = object->Transform().anchoredPosition;
    // Every target is measured from home and the last is home itself, so the button ends where it
    // began after 0.24 s.
    shake->Move({home.x - 10.0f, home.y}, 0.05f, engine::Ease::Linear)
        .Move({home.x + 10.0f, home.y}, 0.08f, engine::Ease::Linear)
        .Move({home.x - 6.0f, home.y}, 0.06f, engine::Ease::Linear)
        .Move(home, 0.05f, engine::Ease::Linear)
        .Play();
}
