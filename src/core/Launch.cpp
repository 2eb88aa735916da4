#include "core/Launch.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/AsyncOperation.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"
#include "platform/Services.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/ShopManager.h"

void Launch::Start()
{
    engine::Runtime::App().SetTargetFrameRate(m_targetFrameRate);

    // The purchase service, analytics, then the ad service (which logs its steps as analytics events).
    platform::Services::Store().Init();
    AnalyticsManager::Init();
    AdManager::Instance().Init();

    // The bus is the driver's first updater from here on, before the loader starts, so the loader's
    // posted completion is always delivered.
    UpdatorManager::GetInstance().Init();

    // The loader reads every table asynchronously and posts GE_DATA_INIT_COMPLETE when the last is in.
    GameDataManager::GetInstance().Init();

    m_async = engine::SceneManager::LoadSceneAsync("Game");
    m_async->SetAllowSceneActivation(false);

    // Registered after the loader started: its completion is posted, so it arrives on a later bus tick.
    EventManager::GetInstance().RegisterEventReceiver(this, GE_DATA_INIT_COMPLETE);
}

void Launch::Update()
{
    if (m_async && m_progressBar)
        m_progressBar->SetFillAmount(m_async->Progress());
}

void Launch::OnDestroy()
{
    if (EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_DATA_INIT_COMPLETE);
}

void Launch::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_DATA_INIT_COMPLETE)
        InitGameManager();
}

void Launch::InitGameManager()
{
    if (m_initGameManager)
        return;
    // The feature managers, in this order (each joins as it is written):
    // BuffManager, ItemManager, JitianManager, TaskManager, QteManager, SignManager, MainManager,
    // InvestManager, BattleManager, RewardManager, RandomEventManager, BoxManager, RankManager,
    // TitleManager, ShopManager. Buffs come before the wallet builds the roles; tasks, tap bonus and
    // sign-in listen before the wallet may send GE_NEW_DAY; battles and ranking read the role levels.
    BuffManager::Instance().Init();
    ItemManager::Instance().Init();
    JitianManager::Instance().Init();
    // The wallet's offline check ignores the pause an advertisement causes.
    MainManager::Instance().SetAdState([] { return AdManager::Instance().IsPlayingAd(); }, [](float seconds)
                                       { return AdManager::Instance().IsBackFromAd(seconds); });
    MainManager::Instance().Init();
    ShopManager::Instance().Init();
    if (m_async)
        m_async->SetAllowSceneActivation(true);
    m_initGameManager = true;
}
