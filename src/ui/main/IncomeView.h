#pragma once
// The main screen's income per second: the wallet's sum over the roles, shown as a big number and
// refreshed whenever something that moves it is announced (gold, levels, unlocks, bonuses, double gold),
// or, while nobody watches the screen, at the next frame that is watched.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/HeldRefresh.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class IncomeView : public engine::LayoutComponent<IncomeView>, public IEventReceiver
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_value", m_value); }

    void Start() override;
    // Runs only in watched frames: a refresh held since then.
    void Update() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;
    void UiUpdate();

    engine::Label* m_value = nullptr;

private:
    EventSubscription m_events;
    engine::HeldRefresh m_refresh;
};
