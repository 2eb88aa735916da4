#pragma once
// The layout component types of the common dialogs and shared views, registered under their class
// names for the layout loader.

namespace engine
{
class ComponentRegistry;
}

class CommonComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
