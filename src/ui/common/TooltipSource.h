#pragma once
// What a tooltip says about one object: the panel that owns the object adds this component to it and
// gives it a function that writes the text at the moment it shows (so it follows the gold, the step
// and the language). The tooltip looks for it on the object under the pointer and its ancestors.

#include "engine/FreshOnCopy.h"
#include "engine/LayoutComponent.h"

#include <functional>
#include <string>

namespace engine
{
class GameObject;
}

class TooltipSource : public engine::LayoutComponent<TooltipSource>
{
public:
    using TextFunction = std::function<std::string()>;

    void Fields(engine::FieldVisitor&) {}

    void SetText(TextFunction text) { m_text = std::move(text); }
    // Empty when no function was given: nothing to show.
    std::string Text() const { return m_text.Get() ? m_text.Get()() : std::string(); }

    // The source on `target` or on its nearest ancestor that has one; null when none does.
    static TooltipSource* Find(engine::GameObject* target);
    // Adds a source with `text` to `object` (replacing the text of one already there).
    static TooltipSource* Attach(engine::GameObject& object, TextFunction text);

private:
    // A copy of the object gets its own text from its own panel.
    engine::FreshOnCopy<TextFunction> m_text;
};
