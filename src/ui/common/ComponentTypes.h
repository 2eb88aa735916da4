#pragma once
// Every game component type that layouts name, registered in one place. The program registers them
// in the engine's global registry before the first scene is built; tests register them in their own.
// A new panel class adds one line to ComponentTypes.cpp.

namespace engine
{
class ComponentRegistry;
}

namespace ui
{

void RegisterComponentTypes(engine::ComponentRegistry& registry);

} // namespace ui
