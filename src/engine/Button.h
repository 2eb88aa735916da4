#pragma once
// A button: click listeners, an interactable switch and a pressed look. A tap that starts and ends on
// the button clicks it (UiInput); Click() is the same press from code or a script.
//
// Listeners are attached by code at run time (usually in Awake or Start); a copy made by Instantiate
// starts with none, since the template's listeners were bound to the template's own components.

#include "engine/Component.h"
#include "engine/FreshOnCopy.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine
{

class Button : public CloneableComponent<Button>
{
public:
    using Listener = std::function<void()>;

    // How much the button's graphics are darkened while pressed and while not interactable. The caption
    // is darkened with its face; deeper than 0.7 a white caption on a mid green face falls below 4.5:1.
    static constexpr float PRESSED_DARKEN = 0.75f;
    static constexpr float DISABLED_DARKEN = 0.7f;
    // Under the mouse pointer with no press: a light step towards the pressed look.
    static constexpr float HOVER_DARKEN = 0.88f;

    // Returns an id for RemoveListener. Listeners run in the order they were added.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(m_listeners->size()); }

    bool Interactable() const { return m_interactable; }
    // Turning it off also drops a press in progress.
    void SetInteractable(bool interactable);

    // Looks as if not interactable but still clicks: for a press a rule would refuse, so the press can
    // still say why.
    bool Dimmed() const { return m_dimmed; }
    void SetDimmed(bool dimmed) { m_dimmed = dimmed; }

    // Runs every listener when the button is live and interactable; false (nothing run) otherwise.
    // A listener may add or remove listeners or destroy the button: the run uses the list as it was.
    bool Click();

    // Pressed look, set by the pointer between press and release.
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed && m_interactable; }
    // Hover look, set by the pointer moving over the button with no press in progress.
    bool IsHovered() const { return m_hovered; }
    void SetHovered(bool hovered) { m_hovered = hovered && m_interactable; }
    // The darkening factor the renderer applies to the button's graphics: 1, hovered, pressed, or
    // disabled (also dimmed).
    float LookFactor() const;

    void OnDisable() override
    {
        m_pressed = false;
        m_hovered = false;
    }

private:
    bool m_interactable = true;
    bool m_dimmed = false;
    // Run-time state: a copy starts with no listener and not pressed.
    FreshOnCopy<std::vector<std::pair<int, Listener>>> m_listeners;
    FreshOnCopy<int> m_lastId;
    FreshOnCopy<bool> m_pressed;
    FreshOnCopy<bool> m_hovered;
};

} // namespace engine
