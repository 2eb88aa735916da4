#pragma once
// The ranking panel's claim-all button (a component on the button's own object): a press claims the
// reward of every rival passed through the ranking manager, which shows the sum in the reward dialog,
// then refreshes the rows; with none to claim it says so in a tip.

#include "engine/LayoutComponent.h"

class RankClaimAllBtn : public engine::LayoutComponent<RankClaimAllBtn>
{
public:
    static constexpr float TIP_TIME = 2.0f;

    void Fields(engine::FieldVisitor&) {}

    // Attaches the click to the button on this object (at Awake: a press may come in the frame the panel
    // opens, before Start).
    void Awake() override;
    void Click();
};
