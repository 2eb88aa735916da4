/*
 * Runs a button's click listeners and picks how dark it is drawn from its interactable, dimmed,
 * pressed and hovered flags.
 */
#include "engine/Button.h"

#include <algorithm>

namespace engine
{

int Button::AddListener(Listener listener)
{
    // The counter only goes up, even across RemoveAllListeners, so an id kept from a removed
    // listener cannot remove a newer one.
    const int id = ++m_lastId;
    m_listeners->emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id)
{
    std::erase_if(m_listeners.Get(), [id](const auto& entry) { return entry.first == id; });
}

void Button::RemoveAllListeners()
{
    m_listeners->clear();
}

void Button::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    if (!interactable)
    {
        m_pressed = false;
        m_hovered = false;
    }
}

bool Button::Click()
{
    if (!m_interactable || !IsLive() || IsDestroyed())
        return false;
    auto listeners = m_listeners.Get(); // a listener may change the list or destroy this button
    for (auto& entry : listeners)
        if (entry.second)
            entry.second();
    return true;
}

float Button::LookFactor() const
{
    // The first match wins: a dimmed button looks disabled even while pressed.
    if (!m_interactable || m_dimmed)
        return DISABLED_DARKEN;
    if (m_pressed)
        return PRESSED_DARKEN;
    return m_hovered ? HOVER_DARKEN : 1.0f;
}

} // namespace engine
