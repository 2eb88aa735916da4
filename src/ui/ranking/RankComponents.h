#pragma once
// The layout component types of the ranking panel.

namespace engine
{
class ComponentRegistry;
}

class RankComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
