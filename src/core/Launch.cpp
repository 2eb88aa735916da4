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

std::string Launch::BootFailure()
{
    return BootSteps().loadFailure ? BootSteps().loadFailure() : std::string{};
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
    if (!m_failureShown)
        if (const std::string failure = BootFailure(); !failure.empty())
            ShowFailure(failure);
}

void Launch::ShowFailure(const std::string& failure)
{
    m_failureShown = true;
    if (m_progressBar)
        m_progressBar->Owner().SetActive(false);
    if (m_progressTrack)
        m_progressTrack->SetActive(false);
    if (!m_errorText)
        return;
    // Built in: the failed table may be the one that holds the texts.
    const char* lead = "The game data is damaged, so the game cannot start. Reinstalling it mends this.";
    switch (engine::Runtime::App().GetSystemLanguage())
    {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
        lead = "游戏数据已损坏，无法启动。请重新安装游戏。";
        break;
    case engine::SystemLanguage::ChineseTraditional:
        lead = "遊戲資料已損毀，無法啟動。請重新安裝遊戲。";
        break;
    default:
        break;
    }
    m_errorText->SetText(std::string(lead) + "\n\n" + failure);
    if (m_errorPanel)
        m_errorPanel->SetActive(true);
    m_errorText->Owner().SetActive(true);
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
