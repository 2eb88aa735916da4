#pragma once
// The main screen's income per second: the wallet's sum over the roles, shown as a big number and
// refreshed whenever something that moves it is announced (gold, levels, unlocks, bonuses, double gold).

#include "core/IEventReceiver.h"
#include "engine/FreshOnCopy.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class IncomeView : public engine::LayoutComponent<IncomeView>, public IEventReceiver
{
public:
    ~IncomeView() override;

    void Fields(engine::FieldVisitor& f) { f("m_value", m_value); }

    void Start() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;
    void UiUpdate();

    engine::Label* m_value = nullptr;

private:
    void Unregister();

    engine::FreshOnCopy<bool> m_registered;
};
