#include "app/Game.h"

#include "app/BootScene.h"
#include "app/DataDirectory.h"
#include "app/FirstHoursRandom.h"
#include "app/GameComposition.h"
#include "app/ScriptedPurchases.h"
#include "app/StatePrinter.h"
#include "core/InitializeOnLoad.h"
#include "core/Launch.h"
#include "core/SaveDataTools.h"
#include "core/SaveFiles.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/PrefsTransfer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ScriptRunner.h"
#include "platform/ServiceSettings.h"
#include "platform/Services.h"
#include "ui/daily/RandomEventView.h"
#include "ui/main/DevDialogsView.h"
#include "ui/settings/PlayerSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <thread>
#ifdef TENFOLD_HAS_WINDOW
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowMode.h"
#endif

namespace
{

engine::SystemLanguage LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return engine::ParseSystemLanguage(value);
    return engine::SystemLanguage::English;
}

bool ShouldStop()
{
    return engine::Runtime::App().QuitRequested();
}

engine::LocalDateTime Now()
{
    return engine::FromTicks(engine::Runtime::Clock().NowTicks());
}

} // namespace

Game::Game(AppOptions options) : m_options(std::move(options)) {}

void Game::RequestStop()
{
    engine::Application::RequestQuitFromSignal();
}

int Game::Run()
{
    if (!m_options.exportSave.empty() && !m_options.importSave.empty())
    {
        std::cerr << "tenfold: --export-save and --import-save cannot be used together\n";
        return 2;
    }
    // A file to import is checked before anything is opened, so a bad one leaves every file as it was.
    engine::SqlitePrefsStore::Values imported;
    if (!m_options.importSave.empty())
    {
        const engine::TransferResult checked = engine::PrefsTransfer::Check(m_options.importSave, imported);
        if (!checked.ok)
        {
            std::cerr << "tenfold: " << checked.reason << "\n";
            return 1;
        }
    }
    // The script is read first: a missing or broken one is refused before the data directory is opened.
    engine::ScriptRunner* script = nullptr;
    if (!m_options.script.empty())
    {
        script = engine::ScriptRunner::Install(m_options.script,
                                               [scale = m_options.screenshotScale](const std::string& file)
                                               { return SaveScreenshot(file, scale); });
        if (!script)
            return 2; // the runner printed the file and line that does not parse
    }
    if (m_options.autoplay && (!m_options.headless || !m_options.runSeconds || m_options.report.empty()))
    {
        std::cerr << "tenfold: --autoplay needs --headless, --run-seconds and --report\n";
        return 2;
    }
    if (m_options.autoplaySessions == AutoPlayer::Sessions::Model &&
        (!m_options.autoplay || *m_options.autoplay == AutoPlayer::Policy::Idle))
    {
        std::cerr << "tenfold: --autoplay-sessions model is for the greedy and frugal players\n";
        return 2;
    }
    if (!m_options.autoplay && !m_options.report.empty())
    {
        std::cerr << "tenfold: --report is the report of --autoplay\n";
        return 2;
    }
    std::string error;
    if (!m_options.report.empty())
    {
        m_report = std::make_unique<PacingReport>();
        if (!m_report->Open(m_options.report.string(), error))
        {
            std::cerr << "tenfold: " << error << "\n";
            return 1;
        }
    }
    if (!OpenSave(error))
    {
        std::cerr << "tenfold: " << error << "\n";
        return 1;
    }
    if (!m_options.exportSave.empty())
        return ExportSave();
    if (!m_options.importSave.empty())
        return ImportSave(imported);
    SaveFiles::Install(m_store, m_dataDir);
    if (!SetUp(error))
    {
        std::cerr << "tenfold: " << error << "\n";
        return 1;
    }
    RunFrames();
    int status = script ? script->ExitCode() : 0;
    if (m_windowFailed || m_startUpFailed || m_reportFailed || engine::LayoutLoader::BuildFailed())
        status = 1;
    if (!ScriptedPurchases::Apply(m_options.grants, m_options.purchases, std::cerr))
        status = 1;
    // The picture shows what the state says: the screens take in the grants and purchases first, in
    // frames of no game time.
    const bool applied = !m_options.grants.empty() || !m_options.purchases.empty();
    if (!m_options.screenshot.empty() && applied && m_options.headless)
        for (int i = 0; i < SETTLE_FRAMES; ++i)
            engine::Engine::Frame(0.0f);
    if (m_options.printState && !StatePrinter::Print(std::cout))
    {
        std::cerr << "tenfold: the game had not finished starting; no state to print\n";
        status = 1;
    }
    if (!m_options.screenshot.empty() &&
        !SaveScreenshot(m_options.screenshot.string(), m_options.screenshotScale))
        status = 1;
    if (!Quit() && status == 0)
        status = 1;
    else if (SaveFiles::HasStagedImport() && !ApplyStagedImport() && status == 0)
        status = 1;
    SaveFiles::Uninstall();
    return status;
}

bool Game::OpenSave(std::string& error)
{
    const std::filesystem::path dir = DataDirectory::Resolve(m_options.dataDir);
    if (dir.empty())
    {
        error = "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
        return false;
    }
    const std::filesystem::path database = dir / "tenfold.db";
    std::error_code ec;
    const bool existed = std::filesystem::exists(database, ec);
    // A mistyped --data-dir must not become a new folder with an empty save to export.
    if (!m_options.exportSave.empty() && !existed)
    {
        error = "there is no save in " + dir.string() + " to export (is --data-dir right?)";
        return false;
    }
    if (!DataDirectory::Prepare(dir, error))
        return false;
    // Two copies on one save would overwrite each other's progress: the lock lasts as long as the process.
    m_lock = engine::DirectoryLock::Acquire(dir, "tenfold.lock", error);
    if (!m_lock)
        return false;
    m_dataDir = dir;
    engine::Runtime::App().SetDataDirectory(dir);
    // Without a log file the game still runs; the console keeps the lines.
    engine::Log::OpenFile(dir / "tenfold.log");

    // A fast run keeps the clock on game time as well, so the wall clock never lags what was played.
    if (m_options.startTime)
        m_clock =
            std::make_shared<engine::SteppedClock>(engine::SteppedClock::UtcOfLocal(*m_options.startTime));
    else if (m_options.runSeconds || (m_options.headless && !m_options.script.empty()))
        m_clock = std::make_shared<engine::SteppedClock>(engine::SystemClock().NowUtcTicks());
    if (m_clock)
        engine::Runtime::SetClock(m_clock);

    // Progress must not silently go to a store that is never written: refuse to start instead.
    m_backups = std::make_unique<engine::PrefsBackups>(database, dir / "backups");
    engine::PrefsOpenError why = engine::PrefsOpenError::None;
    std::shared_ptr<engine::SqlitePrefsStore> store = m_backups->OpenOrRecover(Now(), &why);
    if (!store)
    {
        if (why == engine::PrefsOpenError::NotWritable)
            error = "the save database " + database.string() +
                    " cannot be written (read-only, or the disk is full); nothing would be saved, so the "
                    "game does not start";
        else
            error = "cannot open the save database " + database.string() + "; the log says why";
        return false;
    }
    m_store = store;
    m_backups->RepairOnDamage(*store, &Now);
    engine::Runtime::SetPrefs(store);
    engine::Log::Info("save database {} ({})", database.string(), existed ? "existing" : "new");
    if (std::string backupError; !m_backups->MakeDaily(*store, Now(), backupError))
        engine::Log::Warning("no backup today: {}", backupError);
    return true;
}

int Game::ExportSave()
{
    const engine::TransferResult result = engine::PrefsTransfer::Export(*m_store, m_options.exportSave);
    if (!result.ok)
    {
        std::cerr << "tenfold: " << result.reason << "\n";
        return 1;
    }
    std::cout << "tenfold: save exported to " << m_options.exportSave << "\n";
    return 0;
}

int Game::ImportSave(const engine::SqlitePrefsStore::Values& values)
{
    const engine::TransferResult result =
        engine::PrefsTransfer::Import(*m_store, values, m_dataDir / "backups", Now());
    if (!result.ok)
    {
        std::cerr << "tenfold: " << result.reason << "\n";
        return 1;
    }
    engine::Log::Info("save imported from {}", m_options.importSave);
    std::cout << "tenfold: save imported from " << m_options.importSave << "; the previous one is kept as "
              << result.kept.string() << "\n";
    return 0;
}

bool Game::SetUp(std::string& error)
{
    const std::filesystem::path& dir = m_dataDir;
    engine::Application& app = engine::Runtime::App();
    // The outside services' keys and test switches (written with the defaults on the first start).
    platform::Services::SetSettings(platform::ServiceSettings::LoadOrCreate(dir));

    const std::uint64_t seed =
        m_options.seed.value_or(static_cast<std::uint64_t>(engine::Runtime::Clock().NowTicks()));
    engine::Runtime::SetRandom(
        std::make_shared<FirstHoursRandom>(std::make_unique<engine::SeededRandom>(seed),
                                           [] { return StatsManager::Instance().GetPlaySeconds(); }));
    // --lang holds for this run only; the player's saved choice beats the environment's.
    app.SetSystemLanguage(
        m_options.language.value_or(PlayerSettings::SavedLanguage().value_or(LanguageFromEnvironment())));

    engine::Log::Info("tenfold {} starting; data directory {}", TENFOLD_VERSION, dir.string());
    // Scenes come from the layout files; a broken one stops the start with the file and object logged.
    GameComposition::Install();
    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    DevDialogsView::SetEnabled(m_options.devDialogs);
    engine::LayoutLoader::RegisterSceneBuilders();
    if (!engine::LayoutLoader::CheckAll())
    {
        error = "a layout file is broken; the log names the file and the object";
        return false;
    }
    BootScene::RegisterFallback();
    InitializeOnLoad::Initialize();
    return true;
}

void Game::RunFrames()
{
#ifdef TENFOLD_HAS_WINDOW
    if (!m_options.headless)
    {
        std::string error;
        // The window opens where the player left it, full screen if they left it so.
        engine::sdl::WindowOptions window;
        window.placement = PlayerSettings::SavedWindowPlacement();
        window.fullScreen = PlayerSettings::IsFullScreen();
        window.sizeShare = PlayerSettings::GetWindowShare();
        window.onPlacementChanged = [](const engine::WindowPlacement::Rect& place)
        { PlayerSettings::SaveWindowPlacement(place); };
        // The page's frames never return here: a quit (an import confirmed among them) ends the run from
        // the browser's loop, as the end of Run does, and the page loads again on an imported save.
        window.onBrowserQuit = [this]
        {
            if (Quit() && SaveFiles::HasStagedImport())
                ApplyStagedImport();
            return m_restartRequested;
        };
        if (!engine::sdl::WindowMode::Run(window, &error))
        {
            std::cerr << "tenfold: " << error << " (--headless runs without a window)\n";
            m_windowFailed = true;
        }
        // The boot screen showed it until the player closed the window.
        BootFailed();
        return;
    }
#else
    if (!m_options.headless)
        std::cout << "tenfold: built without the window; running headless\n";
#endif
    if (m_options.runSeconds)
        RunFast(*m_options.runSeconds);
    else if (!m_options.script.empty())
        RunFast(std::numeric_limits<double>::infinity()); // until the script ends
    else
        RunPaced();
}

bool Game::SaveScreenshot(const std::string& file, int scale)
{
#ifdef TENFOLD_HAS_WINDOW
    std::string error;
    if (engine::sdl::Screenshot::Save(file, &error, scale))
        return true;
    std::cerr << "tenfold: " << error << "\n";
#else
    (void)scale;
    std::cerr << "tenfold: screenshot " << file << ": built without the window backend\n";
#endif
    return false;
}

bool Game::BootFailed()
{
    if (m_startUpFailed)
        return true;
    const std::string failure = Launch::BootFailure();
    if (failure.empty())
        return false;
    std::cerr << "tenfold: the game cannot start: " << failure << "\n";
    m_startUpFailed = true;
    return true;
}

bool Game::StartUpFinished()
{
    return engine::SceneManager::GetActiveScene().name == "Game" && MainManager::Instance().HasInit();
}

float Game::FastFrameSeconds()
{
    return 1.0f / static_cast<float>(std::max(1, engine::Runtime::App().TargetFrameRate()));
}

bool Game::RunStartUp()
{
    // Start-up is over once a frame has run on the game screen (its components have started). The
    // clock stands still until then: --start-time is when the game is up, and --run-seconds counts
    // from there.
    while (!ShouldStop() && !BootFailed())
    {
        if (engine::Engine::Time() > STARTUP_LIMIT_SECONDS)
        {
            std::cerr << "tenfold: the game did not finish starting within " << STARTUP_LIMIT_SECONDS
                      << " s of frames; the log says why\n";
            m_startUpFailed = true;
            return false;
        }
        const bool gameWasUp = StartUpFinished();
        engine::Runtime::Assets().WaitIdle();
        engine::Engine::Frame(FastFrameSeconds());
        if (gameWasUp)
        {
            m_startUpSeconds = engine::Engine::Time();
            m_startUpFrames = engine::Engine::FrameCount();
            return true;
        }
    }
    return false;
}

void Game::RunFast(double seconds)
{
    if (!RunStartUp())
        return;
    // Every read issued in a frame has arrived before the next one, as if the disk were instant: the
    // frame a table or file comes in never depends on how busy the machine is, so a run repeats exactly.
    // The clock follows the summed game time, so it never drifts from it.
    // The sum is kept in exact frame lengths, not in the frames' rounded float ones, so a run of N
    // seconds ends with the clock at the start plus N, not a little past it.
    //
    // Nobody looks at the screen between a script's checks, so what only feeds it waits for the frames
    // that are looked at (the script announces them; the last frame comes before the screenshot). The
    // flushes of a fast run are a fraction of a millisecond apart: they are committed without waiting
    // for the disk (a killed process still loses nothing committed), and the final save waits again.
    // A run of a set length flushes only every few game minutes: a game day of flushes at the end of
    // every frame that wrote cost a sixth of its time. A script's run keeps the usual cadence.
    const engine::Ticks start = m_clock->NowUtcTicks();
    engine::Engine::SetScreenWatched(false);
    if (m_store)
        m_store->SetSyncEveryFlush(false);
    if (m_options.runSeconds)
        SaveDataTools::SetFlushSpacing(FAST_RUN_FLUSH_SPACING_SECONDS);
    // A sum of a hundred thousand frame lengths drifts by far more than 1e-9 s; a micro-second margin
    // keeps a long run from playing one frame past its end, and is far below any frame length.
    constexpr double END_MARGIN = 1e-6;
    double elapsed = 0.0;
    StartAutoPlay();
    while (elapsed + END_MARGIN < seconds && !ShouldStop())
    {
        const double frameSeconds = 1.0 / std::max(1, engine::Runtime::App().TargetFrameRate());
        engine::Runtime::Assets().WaitIdle();
        if (m_player)
        {
            m_report->Advance(elapsed);
            m_player->OnFrame(elapsed);
            // Away, the game is closed: no frame runs, the clock alone moves on (to the end at most).
            if (const double away = m_player->TakeAbsence(); away > 0.0)
            {
                m_report->Away(std::min(away, seconds - elapsed));
                elapsed = std::min(elapsed + away, seconds);
                m_clock->SetUtc(start +
                                static_cast<engine::Ticks>(std::llround(elapsed * engine::TICKS_PER_SECOND)));
                m_report->Advance(elapsed);
                if (elapsed + END_MARGIN >= seconds)
                    break;
                m_player->Return(elapsed);
            }
        }
        elapsed += frameSeconds;
        if (elapsed + frameSeconds + END_MARGIN >= seconds)
            engine::Engine::WatchNextFrame();
        m_clock->SetUtc(start + static_cast<engine::Ticks>(std::llround(elapsed * engine::TICKS_PER_SECOND)));
        engine::Engine::Frame(static_cast<float>(frameSeconds));
    }
    if (std::string error; m_report && !m_report->Finish(elapsed, error))
    {
        std::cerr << "tenfold: " << error << "\n";
        m_reportFailed = true;
    }
    engine::Engine::SetScreenWatched(true);
    SaveDataTools::SetFlushSpacing(0.0);
    if (m_store)
        m_store->SetSyncEveryFlush(true);
}

void Game::StartAutoPlay()
{
    if (!m_options.autoplay)
        return;
    AutoPlayer::Settings settings;
    settings.policy = *m_options.autoplay;
    settings.everySeconds = m_options.autoplayEvery;
    settings.ads = m_options.autoplayAds.value_or(true);
    settings.sessions = m_options.autoplaySessions.value_or(AutoPlayer::Sessions::Always);
    settings.startSecondOfDay = static_cast<double>((m_clock->NowTicks() / engine::TICKS_PER_SECOND) % 86400);
    settings.pressRandomEvent = [](bool watchAd)
    {
        RandomEventView* view = RandomEventView::GetView();
        if (!view || !view->Owner().ActiveInHierarchy())
            return false;
        engine::Button* button = watchAd ? view->m_adBtn : view->m_closeBtn;
        return button && button->Click();
    };
    m_player = std::make_unique<AutoPlayer>(settings);
    m_report->Start(AutoPlayer::PolicyName(settings.policy), AutoPlayer::SessionsName(settings.sessions),
                    settings.everySeconds, m_player->AdsAllowed(), m_options.seed);
}

void Game::RunPaced()
{
    using Clock = std::chrono::steady_clock;
    // As the window loop does: measured frame times, at most a third of a second so a stall does not
    // jump the game ahead.
    auto last = Clock::now();
    while (!ShouldStop() && !BootFailed())
    {
        const auto frameLength =
            std::chrono::duration<double>(1.0 / std::max(1, engine::Runtime::App().TargetFrameRate()));
        std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
        last = now;
        if (m_clock)
            m_clock->AdvanceSeconds(dt);
        engine::Engine::Frame(dt);
    }
}

bool Game::ApplyStagedImport()
{
    const SaveFiles::Result result = SaveFiles::ApplyStagedImport(Now());
    if (!result.ok)
    {
        std::cerr << "tenfold: " << result.reason << "\n";
        return false;
    }
    std::cout << "tenfold: save imported from " << result.file.string() << "\n";
    // In a window the player asked for the game on the imported save: it starts again. A headless run
    // (a script) ends here; its next run reads the imported save.
    m_restartRequested = !m_options.headless;
    return true;
}

bool Game::Quit()
{
    engine::Runtime::App().NotifyQuit();
    SaveDataTools::Save();
    // The frame count beside the game time gives the frame rate a window run kept. A fast run counts
    // its game time from the end of start-up, as --run-seconds does.
    engine::Log::Info(
        "tenfold stopped after {:.1f} s of game time, {} frames, after {:.1f} s and {} frames of "
        "start-up; {} saves",
        engine::Engine::Time() - m_startUpSeconds, engine::Engine::FrameCount() - m_startUpFrames,
        m_startUpSeconds, m_startUpFrames, SaveDataTools::FlushCount());
    if (SaveDataTools::SavesFailing())
    {
        std::cerr << "tenfold: the last save failed, so the progress of this run since the last good save is "
                     "lost; the log names the file\n";
        return false;
    }
    // A session that ran past midnight leaves that day's copy too.
    if (std::string backupError; m_store && m_backups && !m_backups->MakeDaily(*m_store, Now(), backupError))
        engine::Log::Warning("no backup today: {}", backupError);
    return true;
}
