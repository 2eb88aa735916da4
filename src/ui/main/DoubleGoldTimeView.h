#pragma once
// The double-gold offer ("DoubleGoldTimeView"): a completed rewarded video adds three hours of double
// gold, saved at once; the main screen's label follows right away. The wording is in the layout.

#include "engine/Button.h"
#include "engine/LayoutComponent.h"

class DoubleGoldTimeView : public engine::LayoutComponent<DoubleGoldTimeView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "DoubleGoldTimeView";
    static constexpr const char* AD_NAME_DOUBLE_GOLD_TIME = "double_gold_time";
    // Three hours.
    static constexpr float ADD_DOUBLE_GOLD_SECONDS = 10800.0f;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
    }

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;

    void Awake() override;
    void SetActive(bool val);

private:
    void ClickAd();
};
