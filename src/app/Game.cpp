#include "app/Game.h"

#include "app/BootScene.h"
#include "app/DataDirectory.h"
#include "app/GameComposition.h"
#include "app/ScriptedPurchases.h"
#include "app/StatePrinter.h"
#include "core/InitializeOnLoad.h"
#include "core/SaveDataTools.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "engine/ScriptRunner.h"
#include "platform/ServiceSettings.h"
#include "platform/Services.h"
#include "ui/main/DevDialogsView.h"

#include <algorithm>
#include <atomic>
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

std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

engine::SystemLanguage LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return engine::ParseSystemLanguage(value);
    return engine::SystemLanguage::English;
}

bool ShouldStop()
{
    return g_stopRequested.load() || engine::Runtime::App().QuitRequested();
}

} // namespace

Game::Game(AppOptions options) : m_options(std::move(options)) {}

void Game::RequestStop()
{
    g_stopRequested.store(true);
}

int Game::Run()
{
    std::string error;
    if (!SetUp(error))
    {
        std::cerr << "tenfold: " << error << "\n";
        return 1;
    }
    engine::ScriptRunner* script = nullptr;
    if (!m_options.script.empty())
    {
        script = engine::ScriptRunner::Install(m_options.script,
                                               [](const std::string& file) { return SaveScreenshot(file); });
        if (!script)
            return 2; // the runner printed the file and line that does not parse
    }
    RunFrames();
    int status = script ? script->ExitCode() : 0;
    if (!m_options.screenshot.empty() && !SaveScreenshot(m_options.screenshot.string()))
        status = 1;
    if (m_windowFailed || engine::LayoutLoader::BuildFailed())
        status = 1;
    if (!ScriptedPurchases::Apply(m_options.grants, m_options.purchases, std::cerr))
        status = 1;
    if (m_options.printState && !StatePrinter::Print(std::cout))
    {
        std::cerr << "tenfold: the game had not finished starting; no state to print\n";
        status = 1;
    }
    Quit();
    return status;
}

bool Game::SetUp(std::string& error)
{
    const std::filesystem::path dir = DataDirectory::Resolve(m_options.dataDir);
    if (dir.empty())
    {
        error = "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
        return false;
    }
    if (!DataDirectory::Prepare(dir, error))
        return false;
    engine::Application& app = engine::Runtime::App();
    app.SetDataDirectory(dir);
    // Without a log file the game still runs; the console keeps the lines.
    engine::Log::OpenFile(dir / "tenfold.log");
    // The outside services' keys and test switches (written with the defaults on the first start).
    platform::Services::SetSettings(platform::ServiceSettings::LoadOrCreate(dir));

    // Progress must not silently go to a store that is never written: refuse to start instead.
    const std::filesystem::path database = dir / "tenfold.db";
    std::error_code ec;
    const bool existed = std::filesystem::exists(database, ec);
    auto prefs = engine::SqlitePrefsStore::Open(database);
    if (!prefs)
    {
        error = "cannot open the save database " + database.string();
        return false;
    }
    engine::Runtime::SetPrefs(std::move(prefs));
    engine::Log::Info("save database {} ({})", database.string(), existed ? "existing" : "new");

    // A fast run keeps the clock on game time as well, so the wall clock never lags what was played.
    if (m_options.startTime)
        m_clock = std::make_shared<engine::FakeClock>(engine::ToTicks(*m_options.startTime));
    else if (m_options.runSeconds || (m_options.headless && !m_options.script.empty()))
        m_clock = std::make_shared<engine::FakeClock>(engine::SystemClock().NowTicks());
    if (m_clock)
        engine::Runtime::SetClock(m_clock);
    if (m_options.seed)
        engine::Runtime::SetRandom(std::make_shared<engine::SeededRandom>(*m_options.seed));
    app.SetSystemLanguage(m_options.language.value_or(LanguageFromEnvironment()));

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
        if (!engine::sdl::WindowMode::Run({}, &error))
        {
            std::cerr << "tenfold: " << error << " (--headless runs without a window)\n";
            m_windowFailed = true;
        }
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

bool Game::SaveScreenshot(const std::string& file)
{
#ifdef TENFOLD_HAS_WINDOW
    std::string error;
    if (engine::sdl::Screenshot::Save(file, &error))
        return true;
    std::cerr << "tenfold: " << error << "\n";
#else
    std::cerr << "tenfold: screenshot " << file << ": built without the window backend\n";
#endif
    return false;
}

void Game::RunFast(double seconds)
{
    // Every read issued in a frame has arrived before the next one, as if the disk were instant: the
    // frame a table or file comes in never depends on how busy the machine is, so a run repeats exactly.
    // The clock follows the summed game time, so it never drifts from it.
    const engine::Ticks start = m_clock->NowTicks();
    double elapsed = 0.0;
    while (elapsed + 1e-9 < seconds && !ShouldStop())
    {
        const float dt = 1.0f / static_cast<float>(std::max(1, engine::Runtime::App().TargetFrameRate()));
        engine::Runtime::Assets().WaitIdle();
        elapsed += dt;
        m_clock->Set(start + static_cast<engine::Ticks>(std::llround(elapsed * engine::TICKS_PER_SECOND)));
        engine::Engine::Frame(dt);
    }
}

void Game::RunPaced()
{
    using Clock = std::chrono::steady_clock;
    // As the window loop does: measured frame times, at most a third of a second so a stall does not
    // jump the game ahead.
    auto last = Clock::now();
    while (!ShouldStop())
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

void Game::Quit()
{
    engine::Runtime::App().NotifyQuit();
    SaveDataTools::Save();
    // The frame count beside the game time gives the frame rate a window run kept.
    engine::Log::Info("tenfold stopped after {:.1f} s of game time, {} frames", engine::Engine::Time(),
                      engine::Engine::FrameCount());
}
