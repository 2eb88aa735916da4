// One frame of the main screen drawn with SDL's software renderer at the 720 x 1280 design size: the
// game scene booted on the shipped tables and layouts, all ten roles unlocked (every role panel in its
// busiest state: portrait, level, bars, countdown and level-up price), double gold running, the text
// and sprite caches warm. The software renderer is the one screenshots and headless checks use, so this
// bench includes SDL as the backend's own tests do.
//
// Goal: under 6 ms a frame. Measured on the development machine (Release): about 2 ms, of which about
// 1 ms is SDL converting the finished frame into this surface's format; the software path keeps
// stretched and sliced sprites at their drawn size and copies opaque runs instead of blending them.
//
// BM_DrawInvestFrame draws the same with the sponsors (investments) panel open over the main screen, its
// ten rows filled; the same goal.
//
// BM_PlayMainFrameWithFeedback: the same screen played, one whole engine frame and its drawing per
// iteration, with the role rows' feedback running: the floating "+gold" of every payout and a level
// bought every few frames, so bursts and floats keep appearing, fading and being destroyed. Same goal.

#include "app/GameComposition.h"
#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "economy/LevelUpType.h"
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
#include "platform/Services.h"
#include "support/BenchGame.h"
#include "support/SoftwareCanvas.h"
#include "ui/invest/InvestView.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <optional>
#include <string>

namespace
{

constexpr float FRAME = 1.0f / 30.0f;

// Boots the managers on the shipped tables with every role unlocked and shows the main screen, with the
// sponsors panel open over it when `invest`. False when the tables or the scene are missing.
bool ShowMainScreen(bool invest)
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    EventManager::GetInstance().UpdateByTime(0.0f);

    // A saved game with all ten roles at work and three hours of double gold left.
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), 40 - 3 * type);
    SaveDataTools::SetFloat(MainManager::SAVE_KEY_DOUBLE_GOLD_TIME, 10800.0f);

    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    BenchGame::InitGameManagers();
    MainManager::Instance().AddGold(BigNumber(1.0, 4));

    engine::LayoutLoader::RegisterSceneBuilders();
    engine::SceneManager::LoadScene("Game");
    for (int i = 0; i < 10; ++i)
        engine::Engine::Frame(FRAME);
    if (invest)
    {
        InvestView* view = InvestView::GetInstance();
        if (!view)
            return false;
        view->SetActive(true);
        for (int i = 0; i < 3; ++i)
            engine::Engine::Frame(FRAME);
        if (!engine::GameObject::Find("Canvas/InvestView/Panel/List/Content/Item10"))
            return false;
    }
    return engine::GameObject::Find("Canvas/MainView/RoleList/Content/Role10/Show") != nullptr;
}

void DrawOn(benchmark::State& state, const SoftwareCanvas& canvas, bool play);

// With `play`, each iteration is a whole engine frame and its drawing, a level bought on the next role
// every ten frames (a burst and a new price on its row) and the payouts' floats running.
void DrawFrames(benchmark::State& state, bool invest, bool play = false)
{
    state.counters["goal_ns"] = 6e6;
    {
        SoftwareCanvas canvas(SDL_PIXELFORMAT_RGBA32);
        std::string why;
        if (!canvas.Open(why))
        {
            state.SkipWithError(why.c_str());
            return;
        }
        if (!ShowMainScreen(invest))
        {
            state.SkipWithError("the shipped tables or the game scene did not load");
            return;
        }
        DrawOn(state, canvas, play);
    }
    BenchGame::Reset();
}

void DrawOn(benchmark::State& state, const SoftwareCanvas& canvas, bool play)
{
    SDL_Renderer* renderer = canvas.Renderer();
    if (play)
        MainManager::Instance().AddGold(BigNumber(1.0, 30));
    std::int64_t frame = 0;
    const auto playOne = [&frame, play]
    {
        if (!play)
            return;
        if (++frame % 10 == 0)
            MainManager::Instance()
                .GetRole(static_cast<int>(frame / 10 % MainManager::ROLE_COUNT) + 1)
                ->TryLevelUp(LevelUpType::One);
        engine::Engine::Frame(FRAME);
    };
    {
        engine::sdl::TreeRenderer tree(renderer, canvas.Font());
        const engine::sdl::Letterbox box(SoftwareCanvas::Width(), SoftwareCanvas::Height());
        // Warm: every text rendered and every sprite decoded once (played: two seconds of play, so
        // every float and burst has been drawn too).
        for (int i = 0; i < (play ? 60 : 3); ++i)
        {
            playOne();
            tree.Draw(box);
        }
        for (auto _ : state)
        {
            playOne();
            tree.Draw(box);
            SDL_RenderFlush(renderer);
        }
    }
}
void BM_DrawMainFrame(benchmark::State& state)
{
    DrawFrames(state, false);
}
BENCHMARK(BM_DrawMainFrame)->Unit(benchmark::kMillisecond);

void BM_DrawInvestFrame(benchmark::State& state)
{
    DrawFrames(state, true);
}
BENCHMARK(BM_DrawInvestFrame)->Unit(benchmark::kMillisecond);

void BM_PlayMainFrameWithFeedback(benchmark::State& state)
{
    DrawFrames(state, false, true);
}
BENCHMARK(BM_PlayMainFrameWithFeedback)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
