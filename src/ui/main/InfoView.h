#pragma once
// The player's statistics panel ("InfoView"): lifetime gold earned, prestiges done and the income per
// second, then the time played, the best income, levels bought, boxes opened and where the income
// multiplier comes from. The figures are read once each time the panel is shown, not while it stays open.

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class InfoView : public engine::LayoutComponent<InfoView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "InfoView";

    void Fields(engine::FieldVisitor& f)
    {
        f("m_totalGoldText", m_totalGoldText);
        f("m_jitianCountText", m_jitianCountText);
        f("m_adCountText", m_adCountText);
        f("m_playTimeText", m_playTimeText);
        f("m_bestIncomeText", m_bestIncomeText);
        f("m_levelUpsText", m_levelUpsText);
        f("m_boxesOpenedText", m_boxesOpenedText);
        f("m_cardsMultiplierText", m_cardsMultiplierText);
        f("m_battlesMultiplierText", m_battlesMultiplierText);
        f("m_investMultiplierText", m_investMultiplierText);
        f("m_jitianMultiplierText", m_jitianMultiplierText);
        f("m_doubleGoldMultiplierText", m_doubleGoldMultiplierText);
        f("m_closeBtn", m_closeBtn);
    }

    engine::Label* m_totalGoldText = nullptr;
    engine::Label* m_jitianCountText = nullptr;
    // The income per second (the field keeps its historical name).
    engine::Label* m_adCountText = nullptr;
    engine::Label* m_playTimeText = nullptr;
    engine::Label* m_bestIncomeText = nullptr;
    engine::Label* m_levelUpsText = nullptr;
    engine::Label* m_boxesOpenedText = nullptr;
    engine::Label* m_cardsMultiplierText = nullptr;
    engine::Label* m_battlesMultiplierText = nullptr;
    engine::Label* m_investMultiplierText = nullptr;
    engine::Label* m_jitianMultiplierText = nullptr;
    engine::Label* m_doubleGoldMultiplierText = nullptr;
    engine::Button* m_closeBtn = nullptr;

    void Awake() override;
    // Showing refreshes the figures first.
    void SetActive(bool val);
    void UiUpdate();
};
