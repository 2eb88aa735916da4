/*
 * Maps the shop panel and its pack cell to the names that layouts refer to them by.
 */
#include "ui/shop/ShopComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/shop/ShopItemView.h"
#include "ui/shop/ShopView.h"

void ShopComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<ShopView>("ShopView");
    registry.Register<ShopItemView>("ShopItemView");
}
