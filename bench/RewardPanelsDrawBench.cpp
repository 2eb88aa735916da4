// Opening the ranking and the task panel over the main screen, drawn with SDL's software renderer at the
// 720 x 1280 design size on an ARGB8888 surface (a window's), warm: each iteration shows the panel (its
// rows refresh from the managers), runs the engine frame that lays it out and draws that frame; hiding
// it again is outside the timing. The game is in mid play: all ten roles at work, several rivals passed,
// some tasks done.
//
// Goal (printed as goal_ns): under 6 ms to open either panel.

#include "app/GameComposition.h"
#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/TreeRenderer.h"
#include "features/tasks/TaskManager.h"
#include "support/BenchGame.h"
#include "support/SoftwareCanvas.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <optional>
#include <string>

namespace
{

constexpr float FRAME = 1.0f / 30.0f;

bool ShowMainScreen()
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    EventManager::GetInstance().UpdateByTime(0.0f);
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), 40 - 3 * type);
    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    BenchGame::InitGameManagers();
    MainManager::Instance().AddGold(BigNumber(20.0, 1));
    TaskManager::Instance().CheckTaskComplete();
    engine::LayoutLoader::RegisterSceneBuilders();
    engine::SceneManager::LoadScene("Game");
    for (int i = 0; i < 10; ++i)
        engine::Engine::Frame(FRAME);
    return engine::GameObject::Find("Canvas/MainView/RoleList/Content/Role10/Show") != nullptr;
}

void DrawPanel(benchmark::State& state, const SoftwareCanvas& canvas, engine::GameObject* panel);

void BM_OpenPanel(benchmark::State& state, const char* panelPath)
{
    {
        SoftwareCanvas canvas(SDL_PIXELFORMAT_ARGB8888);
        std::string why;
        if (!canvas.Open(why))
        {
            state.SkipWithError(why.c_str());
            return;
        }
        engine::GameObject* panel = ShowMainScreen() ? engine::GameObject::Find(panelPath) : nullptr;
        if (!panel)
        {
            state.SkipWithError("the shipped tables or the game scene did not load");
            return;
        }
        DrawPanel(state, canvas, panel);
    }
    state.counters["goal_ns"] = 6.0e6;
    BenchGame::Reset();
}

void DrawPanel(benchmark::State& state, const SoftwareCanvas& canvas, engine::GameObject* panel)
{
    SDL_Renderer* renderer = canvas.Renderer();
    {
        engine::sdl::TreeRenderer tree(renderer, canvas.Font());
        const engine::sdl::Letterbox box(SoftwareCanvas::Width(), SoftwareCanvas::Height());
        // Warm: the panel opened and drawn a few times, so its rows exist and every text is rendered.
        for (int i = 0; i < 3; ++i)
        {
            panel->SetActive(true);
            engine::Engine::Frame(FRAME);
            tree.Draw(box);
            panel->SetActive(false);
            engine::Engine::Frame(FRAME);
        }
        for (auto _ : state)
        {
            panel->SetActive(true);
            engine::Engine::Frame(FRAME);
            tree.Draw(box);
            SDL_RenderFlush(renderer);
            state.PauseTiming();
            panel->SetActive(false);
            engine::Engine::Frame(FRAME);
            state.ResumeTiming();
        }
    }
}

BENCHMARK_CAPTURE(BM_OpenPanel, ranking, "Canvas/RankView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, tasks, "Canvas/TaskView")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
