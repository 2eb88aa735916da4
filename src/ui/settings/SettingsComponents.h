#pragma once
// The layout component types of the settings panel, registered under their class names for the
// layout loader.

namespace engine
{
class ComponentRegistry;
}

class SettingsComponents
{
public:
    static void Register(engine::ComponentRegistry& registry);
};
