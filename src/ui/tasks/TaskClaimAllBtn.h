#pragma once
// The tasks panel's claim-all button (a component on the button's own object): a press claims every
// finished task through the task manager, refreshes the rows and says how many were claimed, or that
// none is ready.

#include "engine/LayoutComponent.h"

namespace engine
{
class Button;
}

class TaskClaimAllBtn : public engine::LayoutComponent<TaskClaimAllBtn>
{
public:
    static constexpr float TIP_TIME = 2.0f;

    void Fields(engine::FieldVisitor&) {}

    // Attaches the click to the button on this object (at Awake: a press may come in the frame the panel
    // opens, before Start).
    void Awake() override;
    void Click();
};
