#pragma once
// A button that opens a panel (a component on the button's own object): `m_panel` names the panel's
// object, usually by its path from the UI root ("/Canvas/ProgressView"); a press shows it.

#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"

class OpenPanelBtn : public engine::LayoutComponent<OpenPanelBtn>
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_panel", m_panel); }

    // Attaches the click at Awake, so a press in the frame the button first shows already works.
    void Awake() override;

    engine::GameObject* m_panel = nullptr;
};
