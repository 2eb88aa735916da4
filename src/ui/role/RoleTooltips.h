#pragma once
// The tooltips of one role panel (a component beside its RoleView): the level-up button says what the
// current step adds to the income and how long the current income takes to pay it; the portrait says
// the role's share of the income. The managers compute every figure; this only words them.

#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"
#include "ui/role/RoleView.h"

#include <string>

class Role;

class RoleTooltips : public engine::LayoutComponent<RoleTooltips>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_view", m_view);
        f("m_levelUpBtn", m_levelUpBtn);
        f("m_portrait", m_portrait);
    }

    void Awake() override;

    // The texts for a role (empty for a locked one, which has neither button on show).
    static std::string LevelUpText(Role& role);
    static std::string ShareText(const Role& role);

    RoleView* m_view = nullptr;
    engine::GameObject* m_levelUpBtn = nullptr;
    engine::GameObject* m_portrait = nullptr;
};
