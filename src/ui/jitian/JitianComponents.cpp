/*
 * Registers the three prestige panels, each under its class name, which is the name a layout has
 * to use.
 */
#include "ui/jitian/JitianComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/jitian/JitianCompleteView.h"
#include "ui/jitian/JitianConfirmView.h"
#include "ui/jitian/JitianView.h"

void JitianComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<JitianView>("JitianView");
    registry.Register<JitianConfirmView>("JitianConfirmView");
    registry.Register<JitianCompleteView>("JitianCompleteView");
}
