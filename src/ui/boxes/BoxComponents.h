#pragma once
// The layout component types of the boxes panel.

namespace engine
{
class ComponentRegistry;
}

class BoxComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
