#include "rules/RulesComposition.h"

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

#include <memory>

void RulesComposition::Install()
{
    Launch::SetSteps({&RulesComposition::StartServices, &RulesComposition::LoadTables,
                      &RulesComposition::InitGameManagers,
                      [] { return GameDataManager::GetInstance().LoadFailure(); }});
}

void RulesComposition::StartServices()
{
    // The ad service logs its steps as analytics events.
    AnalyticsManager::Init();
    AdManager::Instance().Init();
}

void RulesComposition::LoadTables()
{
    GameDataManager::GetInstance().Init();
}

void RulesComposition::InitGameManagers()
{
    for (const BootStep& step : BootSteps())
        step.init();
    RegisterTickers();
}

std::vector<RulesComposition::BootStep> RulesComposition::BootSteps()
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

std::vector<RulesComposition::TickStep> RulesComposition::TickSteps()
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

void RulesComposition::RegisterTickers()
{
    // The event bus is always the first (the boot controller has added it before the tables load).
    UpdatorManager& driver = UpdatorManager::GetInstance();
    driver.Init();
    for (const TickStep& step : TickSteps())
        if (step.IsOn())
            driver.AddUpdator(step.updator);
}

void RulesComposition::RegisterComponentTypes(engine::ComponentRegistry& registry)
{
    registry.Register<Launch>("Launch");
    registry.RegisterTextKey<I18n>("I18n", "m_key");
    registry.Register<AdState>("AdState");
}
