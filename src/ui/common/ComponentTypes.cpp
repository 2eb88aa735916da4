/*
 * Gathers the component types of the framework, the common dialogs, the shop and the screen
 * folders into one registry. Some types are registered here directly, while the main, role and
 * room folders do it through their own Register functions. The registry is passed in by the
 * caller, and nothing is kept here between calls.
 */
#include "ui/common/ComponentTypes.h"

#include "core/Launch.h"
#include "data/I18n.h"
#include "engine/ComponentRegistry.h"
#include "services/AdState.h"
#include "ui/common/CommonRewardView.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/DestroyByTime.h"
#include "ui/common/DevDialogsView.h"
#include "ui/common/ItemView.h"
#include "ui/common/NoDrawingRayCast.h"
#include "ui/common/TextureManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/shop/ShopItemView.h"
#include "ui/shop/ShopView.h"

// Each screen folder registers its own types; a folder joins here once it exists.
#if __has_include("ui/main/MainComponents.h")
#include "ui/main/MainComponents.h"
// Defined when the header is found, and tested again at the call below, so the include and the
// call are present or absent together.
#define TENFOLD_HAS_MAIN_COMPONENTS 1
#endif
#include "ui/role/RoleComponents.h"
#include "ui/room/RoomComponents.h"

namespace ui
{

void RegisterComponentTypes(engine::ComponentRegistry& registry)
{
    // Framework
    registry.Register<Launch>("Launch");
    registry.Register<I18n>("I18n");
    // Common dialogs and components
    registry.Register<TipInfoView>("TipInfoView");
    registry.Register<ConfirmView>("ConfirmView");
    registry.Register<CommonRewardView>("CommonRewardView");
    registry.Register<ItemView>("ItemView");
    registry.Register<DestroyByTime>("DestroyByTime");
    registry.Register<NoDrawingRayCast>("NoDrawingRayCast");
    registry.Register<TextureManager>("TextureManager");
    registry.Register<AdState>("AdState");
    registry.Register<DevDialogsView>("DevDialogsView");
    // Shop
    registry.Register<ShopView>("ShopView");
    registry.Register<ShopItemView>("ShopItemView");
#ifdef TENFOLD_HAS_MAIN_COMPONENTS
    // Compiled out when the main folder's header is absent; the role and room calls have no such
    // guard and need their headers to build.
    MainComponents::Register(registry);
#endif
    // Role panels and the role room
    RoleComponents::Register(registry);
    RoomComponents::Register(registry);
}

} // namespace ui
