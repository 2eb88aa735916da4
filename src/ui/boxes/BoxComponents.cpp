/*
 * Registers the boxes panel and its per-size cell, each under its own class name.
 */
#include "ui/boxes/BoxComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/boxes/BoxItemView.h"
#include "ui/boxes/BoxView.h"

void BoxComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<BoxView>("BoxView");
    registry.Register<BoxItemView>("BoxItemView");
}
