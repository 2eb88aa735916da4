#include "app/GameComposition.h"

#include "core/DialogGate.h"
#include "core/Launch.h"
#include "core/SaveTimer.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "data/I18n.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "engine/ComponentRegistry.h"
#include "features/battle/BattleManager.h"
#include "features/boxes/BoxManager.h"
#include "features/cards/RoleCard.h"
#include "features/events/QteManager.h"
#include "features/events/RandomEventManager.h"
#include "features/invest/InvestManager.h"
#include "features/items/Drop.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"
#include "features/ranking/RankManager.h"
#include "features/sign/RewardManager.h"
#include "features/sign/SignManager.h"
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
    // The gold event's offers and the tap-bonus button.
    DailyComponents::InstallDialogHandlers();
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
    for (const BootStep& step : BootSteps())
        step.init();
    RegisterTickers();
}

std::vector<GameComposition::BootStep> GameComposition::BootSteps()
{
    // Buffs come before the wallet builds the roles; tasks, tap bonus and sign-in listen before the
    // wallet may send GE_NEW_DAY; battles and ranking read the role levels.
    return {
        {"BuffManager",
         []
         {
             BuffManager::Instance().SetPrestigeBuffChanged(
                 [] { JitianManager::Instance().CalculateCurBuff(); });
             BuffManager::Instance().Init();
         }},
        {"ItemManager", [] { ItemManager::Instance().Init(); }},
        {"JitianManager",
         []
         {
             JitianManager::Instance().SetClearSteps([] { InvestManager::Instance().ClearAll(); },
                                                     [] { BattleManager::Instance().ClearAll(); });
             JitianManager::Instance().Init();
         }},
        {"TaskManager", [] { TaskManager::Instance().Init(); }},
        {"QteManager",
         []
         {
             // The tap bonus rolls the box manager's drops (built by its Init, before the first tap).
             QteManager::Instance().SetDropSource(
                 [](std::int32_t dropId) -> std::optional<Item>
                 {
                     const Drop* drop = BoxManager::Instance().GetDrop(dropId);
                     return drop ? drop->GetDropItem() : std::nullopt;
                 });
             QteManager::Instance().Init();
         }},
        {"SignManager", [] { SignManager::Instance().Init(); }},
        // The timed flush restarts at every flush from here on, the wallet's offline check included.
        {"SaveTimer", [] { SaveTimer::Instance().Init(); }},
        {"MainManager",
         []
         {
             MainManager& wallet = MainManager::Instance();
             // The wallet's offline check ignores the pause an advertisement causes.
             wallet.SetAdState([] { return AdManager::Instance().IsPlayingAd(); },
                               [](float seconds) { return AdManager::Instance().IsBackFromAd(seconds); });
             wallet.SetRoleCardFactory([](std::int32_t itemId, std::int32_t roleType)
                                       { return std::make_unique<RoleCard>(itemId, roleType); });
             wallet.Init();
         }},
        {"StatsManager", [] { StatsManager::Instance().Init(); }},
        {"InvestManager", [] { InvestManager::Instance().Init(); }},
        {"BattleManager", [] { BattleManager::Instance().Init(); }},
        {"RewardManager", [] { RewardManager::Instance().Init(); }},
        {"RandomEventManager", [] { RandomEventManager::Instance().Init(); }},
        {"BoxManager", [] { BoxManager::Instance().Init(); }},
        {"RankManager", [] { RankManager::Instance().Init(); }},
        {"TitleManager", [] { TitleManager::Instance().Init(); }},
        {"ShopManager", [] { ShopManager::Instance().Init(); }},
    };
}

std::vector<GameComposition::TickStep> GameComposition::TickSteps()
{
    // In the order they are added; the driver walks the list from the last added to the first.
    return {
        {"TaskManager", &TaskManager::Instance(), nullptr},
        {"QteManager", &QteManager::Instance(), nullptr},
        // The timed flush comes right after the wallet's tick, so it saves what the roles paid this frame.
        {"SaveTimer", &SaveTimer::Instance(), nullptr},
        {"MainManager", &MainManager::Instance(), nullptr},
        {"StatsManager", &StatsManager::Instance(), nullptr},
        {"RandomEventManager", &RandomEventManager::Instance(), nullptr},
        // Titles tick only while a next title exists.
        {"TitleManager", &TitleManager::Instance(), [] { return TitleManager::Instance().HasNext(); }},
    };
}

void GameComposition::RegisterTickers()
{
    // The event bus is always the first (the boot controller has added it before the tables load).
    UpdatorManager& driver = UpdatorManager::GetInstance();
    driver.Init();
    for (const TickStep& step : TickSteps())
        if (step.IsOn())
            driver.AddUpdator(step.updator);
}

void GameComposition::RegisterComponentTypes(engine::ComponentRegistry& registry)
{
    // The boot controller, the localised label and the ad-state probe of the lower layers.
    registry.Register<Launch>("Launch");
    registry.RegisterTextKey<I18n>("I18n", "m_key");
    registry.Register<AdState>("AdState");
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
