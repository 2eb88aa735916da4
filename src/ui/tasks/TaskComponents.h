#pragma once
// The layout component types of the tasks panel.

namespace engine
{
class ComponentRegistry;
}

class TaskComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
