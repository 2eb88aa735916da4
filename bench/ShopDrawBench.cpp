// One frame of the diamond shop drawn with SDL's software renderer at the 720 x 1280 design size: the
// game scene booted on the shipped tables and layouts, the shop open over the main screen with the
// store's prices in, the text and sprite caches warm. The software renderer is the one screenshots
// and headless checks use, so this bench includes SDL as the backend's own tests do.
//
// Goal: under 4 ms a frame. Measured on the development machine (Release, 15 cores, loaded; medians of
// five): with the main screen under the shop 1.9 to 2.1 ms through a software renderer on an ARGB8888
// surface, 2.7 to 3.2 ms on an RGBA32 one (about 1 ms of it SDL converting the finished frame), 1.6 to
// 1.9 ms drawn straight into the RGBA32 surface as screenshots are; 0.73 ms for the shop alone. Before
// the renderer got its software path: 21, 38 and 10 ms, nearly all of it SDL's per-draw stretching and
// blending. What is left is mostly copying opaque rows: the stage background and the panels' insides
// come to about 3.4 screens a frame.

#include "app/GameComposition.h"
#include "core/EventManager.h"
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
#include "services/AdManager.h"
#include "support/BenchGame.h"
#include "ui/shop/ShopView.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace
{

// Boots the managers on the shipped tables and opens the shop in the game scene. False when the tables
// or the scene are missing.
bool OpenShop(bool withMainScreen)
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    EventManager::GetInstance().UpdateByTime(0.0f);

    GameComposition::RegisterComponentTypes(engine::ComponentRegistry::Global());
    platform::Services::Store().Init();
    AdManager::Instance().Init();
    BenchGame::InitGameManagers();

    engine::LayoutLoader::RegisterSceneBuilders();
    engine::SceneManager::LoadScene("Game");
    for (int i = 0; i < 3; ++i)
        engine::Engine::Frame(1.0f / 30.0f);
    ShopView* shop = ShopView::GetInstance();
    if (!shop)
        return false;
    shop->SetActive(true);
    // The shop alone: the main screen under it hidden, to tell the shop's part of a frame.
    if (!withMainScreen)
        if (engine::GameObject* main = engine::GameObject::Find("Canvas/MainView"))
            main->SetActive(false);
    for (int i = 0; i < 3; ++i)
        engine::Engine::Frame(1.0f / 30.0f);
    return true;
}

void BM_DrawShopFrame(benchmark::State& state)
{
    state.counters["goal_ns"] = 4e6;
    std::string why;
    std::optional<engine::sdl::FontFile> font = engine::sdl::FontLocator::FindChineseFont(&why);
    if (!font || !engine::sdl::SdlLibraries::Acquire(&why))
    {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!OpenShop(state.range(1) != 0))
    {
        state.SkipWithError("the shipped tables or the game scene did not load");
        return;
    }
    const int w = static_cast<int>(engine::CANVAS_WIDTH);
    const int h = static_cast<int>(engine::CANVAS_HEIGHT);
    const bool throughRenderer = state.range(2) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, static_cast<Uint32>(state.range(0)));
    SDL_Renderer* renderer = surface && throughRenderer ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!surface || (throughRenderer && !renderer))
    {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        engine::sdl::TreeRenderer tree = throughRenderer ? engine::sdl::TreeRenderer(renderer, *font)
                                                         : engine::sdl::TreeRenderer(surface, *font);
        const engine::sdl::Letterbox box(w, h);
        // Warm: every text rendered and every sprite decoded once.
        for (int i = 0; i < 3; ++i)
            tree.Draw(box);
        for (auto _ : state)
        {
            tree.Draw(box);
            if (renderer)
                SDL_RenderFlush(renderer);
        }
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::sdl::SdlLibraries::Release();
    BenchGame::Reset();
}
// Arguments: the target's pixel format (a window surface's ARGB8888, or the RGBA32 of screenshots),
// whether the main screen is drawn under the shop, and whether the frame goes through a software
// renderer made on the surface (whose format the tree cannot see, so the finished frame is converted
// unless it is ARGB8888) or straight into the surface, as screenshots draw.
BENCHMARK(BM_DrawShopFrame)
    ->ArgNames({"format", "main", "renderer"})
    ->Args({SDL_PIXELFORMAT_ARGB8888, 1, 1})
    ->Args({SDL_PIXELFORMAT_RGBA32, 1, 1})
    ->Args({SDL_PIXELFORMAT_RGBA32, 1, 0})
    ->Args({SDL_PIXELFORMAT_ARGB8888, 0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
