/*
 * Enters the keyboard component in the registry, so that a layout can name it.
 */
#include "ui/keyboard/KeyboardComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/keyboard/KeyboardControls.h"

void KeyboardComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<KeyboardControls>("KeyboardControls");
}
