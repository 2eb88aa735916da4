/*
 * Ties the classes of the panel and its rows to the names they are registered under.
 */
#include "ui/invest/InvestComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/invest/InvestItemView.h"
#include "ui/invest/InvestView.h"

void InvestComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<InvestView>("InvestView");
    registry.Register<InvestItemView>("InvestItemView");
}
