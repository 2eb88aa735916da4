#pragma once
// The layout component types of the battle panel and the milestone banner.

namespace engine
{
class ComponentRegistry;
}

class BattleComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
