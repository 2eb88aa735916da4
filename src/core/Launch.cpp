#include "core/Launch.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/UpdatorManager.h"
#include "engine/AsyncOperation.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "platform/Services.h"

namespace
{

Launch::Steps& BootSteps()
{
    static Launch::Steps steps;
    return steps;
}

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { BootSteps() = Launch::Steps{}; });

} // namespace

void Launch::SetSteps(Steps steps)
{
    BootSteps() = std::move(steps);
}

void Launch::Start()
{
    engine::Runtime::App().SetTargetFrameRate(m_targetFrameRate);

    // The purchase service, analytics, then the ad service (which logs its steps as analytics events).
    platform::Services::Store().Init();
    if (BootSteps().startServices)
        BootSteps().startServices();

    // The bus is the driver's first updater from here on, before the loader starts, so the loader's
    // posted completion is always delivered.
    UpdatorManager::GetInstance().Init();

    // The loader reads every table asynchronously and posts GE_DATA_INIT_COMPLETE when the last is in.
    if (BootSteps().loadTables)
        BootSteps().loadTables();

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
    if (BootSteps().initGameManagers)
        BootSteps().initGameManagers();
    if (m_async)
        m_async->SetAllowSceneActivation(true);
    m_initGameManager = true;
}
