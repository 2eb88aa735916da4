// The software drawing path's pixel work at the 720 x 1280 design size, one full screen at a time: a
// translucent fill (a dimming cover), an opaque sprite (a stage background, copied row by row), and a
// half-transparent one (blended pixel by pixel). What a layout's full-screen layers cost a frame.
//
// Goal: each full-screen layer under 2 ms, so a screen of a background, a cover and a translucent sprite
// stays inside the 6 ms a whole software-drawn frame may take (MainDrawBench).
//
// Measured on the development machine (Release, 15 cores, loaded; medians of five): translucent fill
// 0.3 to 0.4 ms (SDL's own blended fill took about 4 ms), opaque copy 0.15 ms, blend about 0.7 ms.

#include "engine/RectTransform.h"
#include "engine/sdl/PixelCanvas.h"
#include "engine/sdl/PixelRuns.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace
{

constexpr double LAYER_GOAL_NS = 2e6;
constexpr int W = static_cast<int>(engine::CANVAS_WIDTH);
constexpr int H = static_cast<int>(engine::CANVAS_HEIGHT);
const SDL_Rect SCREEN{0, 0, W, H};

void BM_TranslucentFill(benchmark::State& state)
{
    state.counters["goal_ns"] = LAYER_GOAL_NS;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H, 0xff336699u);
    engine::sdl::PixelCanvas canvas(pixels.data(), W, H, W * 4);
    for (auto _ : state)
    {
        canvas.Fill(SCREEN, SCREEN, 0x000000u, 150);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_TranslucentFill)->Unit(benchmark::kMillisecond);

// A full-screen sprite of one alpha (255: opaque) drawn over the canvas.
void BM_FullScreenSprite(benchmark::State& state)
{
    state.counters["goal_ns"] = LAYER_GOAL_NS;
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sprite)
    {
        state.SkipWithError("no surface");
        return;
    }
    const auto alpha = static_cast<std::uint32_t>(state.range(0));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            static_cast<std::uint32_t*>(sprite->pixels)[y * sprite->pitch / 4 + x] =
                (alpha << 24) | static_cast<std::uint32_t>((x * 7 + y) & 0xffffff);
    const engine::sdl::PixelRuns runs(*sprite);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H, 0xff336699u);
    engine::sdl::PixelCanvas canvas(pixels.data(), W, H, W * 4);
    for (auto _ : state)
    {
        canvas.Blit(*sprite, runs, 0, 0, SCREEN, 255);
        benchmark::DoNotOptimize(pixels.data());
    }
    SDL_FreeSurface(sprite);
}
BENCHMARK(BM_FullScreenSprite)->ArgName("alpha")->Arg(255)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
