#include "app/GameComposition.h"

#include "core/DialogGate.h"
#include "core/Launch.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "data/I18n.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/ComponentRegistry.h"
#include "features/battle/BattleManager.h"
#include "features/boxes/BoxManager.h"
#include "features/cards/RoleCard.h"
#include "features/invest/InvestManager.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "services/AdManager.h"
#include "services/AdState.h"
#include "services/AnalyticsManager.h"
#include "services/ShopManager.h"
#include "ui/battle/BattleCompleteView.h"
#include "ui/battle/BattleComponents.h"
#include "ui/boxes/BoxComponents.h"
#include "ui/boxes/BoxView.h"
#include "ui/common/CommonComponents.h"
#include "ui/common/CommonRewardView.h"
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

#include <memory>

void GameComposition::Install()
{
    Launch::SetSteps(
        {&GameComposition::StartServices, &GameComposition::LoadTables, &GameComposition::InitGameManagers});
    // Managers that grant a reward show it in the common reward dialog.
    DialogGate::SetRewardHandler(&CommonRewardView::ShowRequest);
    // An opened box lists what it gave on the boxes panel.
    DialogGate::SetBoxResultHandler(&BoxView::ShowRequest);
    // A reached milestone slides its banner in; a prestige shows its result.
    DialogGate::SetBattleCompleteHandler(&BattleCompleteView::ShowRequest);
    DialogGate::SetJitianCompleteHandler(&JitianCompleteView::ShowRequest);
}

void GameComposition::StartServices()
{
    // The ad service logs its steps as analytics events.
    AnalyticsManager::Init();
    AdManager::Instance().Init();
}

void GameComposition::LoadTables()
{
    GameDataManager::GetInstance().Init();
}

void GameComposition::InitGameManagers()
{
    // Buffs come before the wallet builds the roles; tasks, tap bonus and sign-in listen before the
    // wallet may send GE_NEW_DAY; battles and ranking read the role levels.
    BuffManager::Instance().SetPrestigeBuffChanged([] { JitianManager::Instance().CalculateCurBuff(); });
    BuffManager::Instance().Init();
    ItemManager::Instance().Init();
    JitianManager::Instance().SetClearSteps([] { InvestManager::Instance().ClearAll(); },
                                            [] { BattleManager::Instance().ClearAll(); });
    JitianManager::Instance().Init();
    TaskManager::Instance().Init();
    // QteManager joins here.
    // SignManager joins here.

    MainManager& wallet = MainManager::Instance();
    // The wallet's offline check ignores the pause an advertisement causes.
    wallet.SetAdState([] { return AdManager::Instance().IsPlayingAd(); },
                      [](float seconds) { return AdManager::Instance().IsBackFromAd(seconds); });
    wallet.SetRoleCardFactory([](std::int32_t itemId, std::int32_t roleType)
                              { return std::make_unique<RoleCard>(itemId, roleType); });
    wallet.SetBattleLevels(
        [](std::int32_t roleType)
        {
            const BattleManager& battles = BattleManager::Instance();
            return std::pair{battles.GetCurrentLevel(roleType), battles.GetNextLevel(roleType)};
        });
    wallet.Init();
    InvestManager::Instance().Init();
    BattleManager::Instance().Init();
    // RewardManager joins here.
    // RandomEventManager joins here.
    BoxManager::Instance().Init();
    RankManager::Instance().Init();
    TitleManager::Instance().Init();

    ShopManager::Instance().Init();

    RegisterTickers();
}

void GameComposition::RegisterTickers()
{
    // The event bus is always the first (the boot controller has added it before the tables load).
    UpdatorManager& driver = UpdatorManager::GetInstance();
    driver.Init();
    driver.AddUpdator(&TaskManager::Instance());
    driver.AddUpdator(&MainManager::Instance());
    // A manager that ticks every frame is added here, after the wallet.
    // Titles tick only while a next title exists.
    if (TitleManager::Instance().HasNext())
        driver.AddUpdator(&TitleManager::Instance());
}

void GameComposition::RegisterComponentTypes(engine::ComponentRegistry& registry)
{
    // The boot controller, the localised label and the ad-state probe of the lower layers.
    registry.Register<Launch>("Launch");
    registry.Register<I18n>("I18n");
    registry.Register<AdState>("AdState");
    CommonComponents::Register(registry);
    ShopComponents::Register(registry);
    SettingsComponents::Register(registry);
    KeyboardComponents::Register(registry);
    MainComponents::Register(registry);
    RoleComponents::Register(registry);
    RoomComponents::Register(registry);
    BoxComponents::Register(registry);
    RankComponents::Register(registry);
    TaskComponents::Register(registry);
    JitianComponents::Register(registry);
    InvestComponents::Register(registry);
    BattleComponents::Register(registry);
}
