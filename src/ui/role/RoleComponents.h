#pragma once
// The layout component types of the role panels (the panel, the shared step selector and the
// role-unlocked marker), registered under their class names for the layout loader.

namespace engine
{
class ComponentRegistry;
}

class RoleComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
