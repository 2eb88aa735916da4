// The whole headless frame, as `--run-seconds` runs it: the game booted through its boot scene on the
// shipped tables and layouts (every manager the boot starts), the main screen with all ten roles at
// work and double gold running, and each iteration one Engine::Frame of 1/30 s with the clock moved
// first: the screens' updates, the tick driver, the events, and the save flush every 20 game seconds
// into an SQLite database on disk. As in a fast run, nobody looks at the screen and flushes do not wait
// for the disk.
//
// Goal: 330 ns a frame, so that a day of game time runs in under a second (100 000 x real time).

#include "app/GameComposition.h"
#include "core/InitializeOnLoad.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

constexpr float FRAME = 1.0f / 30.0f;
constexpr double GOAL_NS = 330.0;

std::filesystem::path SaveFolder()
{
    return std::filesystem::temp_directory_path() / ("tenfold-frame-bench-" + std::to_string(::getpid()));
}

// A saved game with every role at work, booted the way the program boots. False when the tables or
// the layouts did not load.
bool BootWholeGame(engine::FakeClock*& clock)
{
    engine::Log::SetConsole(false);
    clock = BenchGame::Reset().get();
    std::filesystem::remove_all(SaveFolder());
    auto store = engine::SqlitePrefsStore::Open(SaveFolder() / "tenfold.db");
    if (!store)
        return false;
    store->SetSyncEveryFlush(false);
    engine::Runtime::SetPrefs(std::move(store));

    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), 40 - 3 * type);
    SaveDataTools::SetFloat(MainManager::SAVE_KEY_DOUBLE_GOLD_TIME, 1.0e6f);

    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    engine::LayoutLoader::RegisterSceneBuilders();
    InitializeOnLoad::Initialize();
    for (int frame = 0; frame < 600; ++frame)
    {
        engine::Runtime::Assets().WaitIdle();
        clock->AdvanceSeconds(FRAME);
        engine::Engine::Frame(FRAME);
    }
    return engine::SceneManager::GetActiveScene().name == "Game" &&
           engine::GameObject::Find("Canvas/MainView/RoleList/Content/Role10/Show") != nullptr;
}

void BM_WholeFrame(benchmark::State& state)
{
    engine::FakeClock* clock = nullptr;
    if (!BootWholeGame(clock))
    {
        state.SkipWithError("the shipped tables or layouts did not load; build tenfold_gamedata_files");
        return;
    }
    engine::Engine::SetScreenWatched(false);
    for (auto _ : state)
    {
        clock->AdvanceSeconds(FRAME);
        engine::Engine::Frame(FRAME);
    }
    state.counters["goal_ns"] = GOAL_NS;
    BenchGame::Reset();
    std::filesystem::remove_all(SaveFolder());
}
BENCHMARK(BM_WholeFrame);

} // namespace

BENCHMARK_MAIN();
