#pragma once
// The layout component types of the keyboard controls, registered under their class names for the
// layout loader.

namespace engine
{
class ComponentRegistry;
}

class KeyboardComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
