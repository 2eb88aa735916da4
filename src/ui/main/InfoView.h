#pragma once
// The player's statistics panel ("InfoView"): lifetime gold earned, prestiges done and the income per
// second. The figures are read once each time the panel is shown, not while it stays open.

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
        f("m_closeBtn", m_closeBtn);
    }

    engine::Label* m_totalGoldText = nullptr;
    engine::Label* m_jitianCountText = nullptr;
    // The income per second (the field keeps its historical name).
    engine::Label* m_adCountText = nullptr;
    engine::Button* m_closeBtn = nullptr;

    void Awake() override;
    // Showing refreshes the three figures first.
    void SetActive(bool val);
    void UiUpdate();
};
