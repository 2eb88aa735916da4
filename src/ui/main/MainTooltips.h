#pragma once
// The main screen's own tooltips (a component beside MainView): the income per second names each
// bonus by its source (the statistics' multipliers), and the level-up step button says what each step
// buys.

#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"

#include <string>

class MainTooltips : public engine::LayoutComponent<MainTooltips>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_income", m_income);
        f("m_stepBtn", m_stepBtn);
    }

    void Awake() override;

    // "Income multiplier by source" and a line per source: its name and its multiplier.
    static std::string IncomeSourcesText();

    engine::GameObject* m_income = nullptr;
    engine::GameObject* m_stepBtn = nullptr;
};
