#pragma once
// On the main screen: applies the saved settings when the screen starts and opens the settings panel
// from its button.

#include "engine/Button.h"
#include "engine/LayoutComponent.h"

class SettingsEntry : public engine::LayoutComponent<SettingsEntry>
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_openBtn", m_openBtn); }

    void Start() override;

    engine::Button* m_openBtn = nullptr;
};
