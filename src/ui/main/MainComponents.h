#pragma once
// The layout component types of the main screen and its four small panels, registered under their
// class names for the layout loader.

namespace engine
{
class ComponentRegistry;
}

class MainComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
