#pragma once
// The layout component types of the role room and its card cells, registered under their class names
// for the layout loader.

namespace engine
{
class ComponentRegistry;
}

class RoomComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
