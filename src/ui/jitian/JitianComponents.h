#pragma once
// The layout component types of the prestige screens.

namespace engine
{
class ComponentRegistry;
}

class JitianComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
