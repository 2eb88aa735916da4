#pragma once
// One role tab of the battle panel: the role's head and the level of its last reached milestone (1 when
// none); a tap selects the role's milestones.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

#include <cstdint>

class BattleBtnView : public engine::LayoutComponent<BattleBtnView>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_roleType", m_roleType);
        f("m_selected", m_selected);
        f("m_nextLevelText", m_nextLevelText);
        f("m_btn", m_btn);
        f("m_roleImage", m_roleImage);
    }

    void Start() override;
    void OnEnable() override;
    // The selected marker shows exactly when roleType is this tab's.
    void SetSelected(std::int32_t roleType);

    std::int32_t m_roleType = 1;
    engine::GameObject* m_selected = nullptr;
    engine::Label* m_nextLevelText = nullptr;
    engine::Button* m_btn = nullptr;
    engine::Image* m_roleImage = nullptr;
};
