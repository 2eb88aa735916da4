#pragma once
// One row of the battle panel: the head of the milestone's role (the troupe icon for an all-roles one),
// its level and bonus, and a marker once it is reached. A row without a milestone hides itself.

#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "features/battle/Battle.h"

#include <optional>

class BattleItemView : public engine::LayoutComponent<BattleItemView>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_roleImg", m_roleImg);
        f("m_effectText", m_effectText);
        f("m_complete", m_complete);
    }

    void Start() override;
    void SetData(std::optional<Battle> data);
    const std::optional<Battle>& GetData() const { return m_data.Get(); }
    void UiUpdate();

    engine::Image* m_roleImg = nullptr;
    engine::Label* m_effectText = nullptr;
    engine::GameObject* m_complete = nullptr;

private:
    engine::FreshOnCopy<std::optional<Battle>> m_data;
};
