#pragma once
// On a panel's backdrop, the full-screen dim behind its window: a tap there, outside the window, presses
// the panel's own close button, so it closes, sounds and answers exactly as that button does. The
// backdrop carries a Button of its own (in the layout) for the tap; taps on the window never reach it.

#include "engine/Button.h"
#include "engine/LayoutComponent.h"

class CloseOnOutsideTap : public engine::LayoutComponent<CloseOnOutsideTap>
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_closeBtn", m_closeBtn); }

    // Listens to the backdrop's button; a backdrop without one is logged and stays inert.
    void Awake() override;

    engine::Button* m_closeBtn = nullptr;
};
