#include "engine/Button.h"

#include <algorithm>

namespace engine
{

Button::Button(const Button& other) : CloneableComponent<Button>(other), m_interactable(other.m_interactable)
{
}

int Button::AddListener(Listener listener)
{
    int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Button::RemoveAllListeners()
{
    m_listeners.clear();
}

void Button::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    if (!interactable)
        m_pressed = false;
}

bool Button::Click()
{
    if (!m_interactable || !IsLive() || IsDestroyed())
        return false;
    auto listeners = m_listeners; // a listener may change the list or destroy this button
    for (auto& entry : listeners)
        if (entry.second)
            entry.second();
    return true;
}

float Button::LookFactor() const
{
    if (!m_interactable)
        return DISABLED_DARKEN;
    return m_pressed ? PRESSED_DARKEN : 1.0f;
}

} // namespace engine
