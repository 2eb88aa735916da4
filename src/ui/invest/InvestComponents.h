#pragma once
// The layout component types of the investments panel.

namespace engine
{
class ComponentRegistry;
}

class InvestComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
