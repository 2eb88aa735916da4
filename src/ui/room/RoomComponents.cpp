/*
 * Binds two name strings to component types; renaming a class leaves its string as it is.
 */
#include "ui/room/RoomComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/room/RoomCardView.h"
#include "ui/room/RoomView.h"

void RoomComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<RoomView>("RoomView");
    registry.Register<RoomCardView>("RoomCardView");
}
