#include "app/GameComposition.h"

#include "core/DialogGate.h"
#include "engine/ComponentRegistry.h"
#include "rules/RulesComposition.h"
#include "ui/battle/BattleCompleteView.h"
#include "ui/battle/BattleComponents.h"
#include "ui/boxes/BoxComponents.h"
#include "ui/boxes/BoxView.h"
#include "ui/common/CommonComponents.h"
#include "ui/common/CommonRewardView.h"
#include "ui/daily/DailyComponents.h"
#include "ui/invest/InvestComponents.h"
#include "ui/jitian/JitianCompleteView.h"
#include "ui/jitian/JitianComponents.h"
#include "ui/keyboard/KeyboardComponents.h"
#include "ui/main/MainComponents.h"
#include "ui/ranking/RankComponents.h"
#include "ui/role/RoleComponents.h"
#include "ui/room/RoomComponents.h"
#include "ui/settings/SettingsComponents.h"
#include "ui/shop/ShopComponents.h"
#include "ui/tasks/TaskComponents.h"

#ifdef TENFOLD_HAS_WINDOW
#include "engine/sdl/FontTextMeasure.h"
#endif

void GameComposition::Install()
{
    RulesComposition::Install();
#ifdef TENFOLD_HAS_WINDOW
    // Screens that fit a text to its box measure it with the font the renderer draws it with.
    engine::sdl::FontTextMeasure::Install();
#endif
    // Managers that grant a reward show it in the common reward dialog.
    DialogGate::SetRewardHandler(&CommonRewardView::ShowRequest);
    // An opened box lists what it gave on the boxes panel.
    DialogGate::SetBoxResultHandler(&BoxView::ShowRequest);
    // A reached milestone slides its banner in; a prestige shows its result.
    DialogGate::SetBattleCompleteHandler(&BattleCompleteView::ShowRequest);
    DialogGate::SetJitianCompleteHandler(&JitianCompleteView::ShowRequest);
    // The gold event's offers and the tap-bonus button.
    DailyComponents::InstallDialogHandlers();
}

void GameComposition::RegisterComponentTypes(engine::ComponentRegistry& registry)
{
    RulesComposition::RegisterComponentTypes(registry);
    CommonComponents::Register(registry);
    ShopComponents::Register(registry);
    SettingsComponents::Register(registry);
    KeyboardComponents::Register(registry);
    MainComponents::Register(registry);
    DailyComponents::Register(registry);
    RoleComponents::Register(registry);
    RoomComponents::Register(registry);
    BoxComponents::Register(registry);
    RankComponents::Register(registry);
    TaskComponents::Register(registry);
    JitianComponents::Register(registry);
    InvestComponents::Register(registry);
    BattleComponents::Register(registry);
}
