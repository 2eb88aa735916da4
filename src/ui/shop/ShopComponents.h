#pragma once
// The layout component types of the diamond shop, registered under their class names for the layout
// loader.

namespace engine
{
class ComponentRegistry;
}

class ShopComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
