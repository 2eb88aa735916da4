// The software path's pixel work: blending and fills against the straight-alpha formula, clipping,
// and the opaque / transparent runs that let blits copy or skip.

#include "engine/sdl/PixelCanvas.h"

#include "engine/sdl/PixelRuns.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine::sdl;

namespace
{

std::uint32_t Argb(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

unsigned Channel(std::uint32_t p, int shift)
{
    return (p >> shift) & 0xffu;
}

unsigned Div255(unsigned x)
{
    return static_cast<unsigned>(std::lround(static_cast<double>(x) / 255.0));
}

// The straight-alpha blend written out per channel: source alpha scaled by `extra`, colour mixed by it,
// alpha = a + dst alpha x (255 - a) / 255.
std::uint32_t Expected(std::uint32_t dst, std::uint32_t src, unsigned extra)
{
    const unsigned a = Div255(Channel(src, 24) * extra);
    std::uint32_t out = (a + Div255(Channel(dst, 24) * (255 - a))) << 24;
    for (int shift : {0, 8, 16})
        out |= Div255(Channel(src, shift) * a + Channel(dst, shift) * (255 - a)) << shift;
    return out;
}

// A 32-bit ARGB surface of one row holding `pixels`.
SDL_Surface* RowSurface(const std::vector<std::uint32_t>& pixels)
{
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.size()), 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* row = static_cast<std::uint32_t*>(s->pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        row[i] = pixels[i];
    return s;
}

const SDL_Rect NO_CLIP{-10000, -10000, 20000, 20000};

TEST(PixelCanvasTest, BlitBlendsByTheStraightAlphaFormula)
{
    // One row of source pixels of every kind (transparent, opaque, in between, mixed within groups of
    // four and in the tail) over a coloured, half-transparent background, at full and at reduced extra
    // alpha: each pixel matches the per-channel formula exactly.
    const std::vector<std::uint32_t> source = {
        Argb(0, 255, 255, 255),  Argb(255, 10, 20, 30),   Argb(128, 200, 100, 50),  Argb(1, 255, 0, 0),
        Argb(254, 0, 255, 0),    Argb(77, 0, 0, 255),     Argb(255, 255, 255, 255), Argb(0, 0, 0, 0),
        Argb(200, 13, 250, 129), Argb(255, 1, 2, 3),      Argb(255, 4, 5, 6),       Argb(255, 7, 8, 9),
        Argb(0, 1, 1, 1),        Argb(0, 2, 2, 2),        Argb(0, 3, 3, 3),         Argb(0, 4, 4, 4),
        Argb(33, 90, 180, 240),  Argb(250, 250, 10, 100), Argb(128, 0, 0, 0),
    };
    const std::uint32_t background = Argb(180, 40, 90, 200);
    SDL_Surface* src = RowSurface(source);
    PixelRuns runs(*src);
    for (unsigned extra : {255u, 160u, 1u})
    {
        SCOPED_TRACE("extra alpha " + std::to_string(extra));
        std::vector<std::uint32_t> target(source.size(), background);
        PixelCanvas canvas(target.data(), static_cast<int>(target.size()), 1,
                           static_cast<int>(target.size()) * 4);
        canvas.Blit(*src, runs, 0, 0, NO_CLIP, static_cast<std::uint8_t>(extra));
        for (std::size_t i = 0; i < source.size(); ++i)
            EXPECT_EQ(target[i], Expected(background, source[i], extra)) << "pixel " << i;
    }
    SDL_FreeSurface(src);
}

TEST(PixelCanvasTest, FillsMatchTheFormulaAndStayInsideTheClip)
{
    // Fills at several alphas over a gradient, cut by a clip and by the canvas edge: inside, the
    // formula (alpha 255 overwrites); outside, the pixels untouched.
    struct Case
    {
        unsigned alpha;
        SDL_Rect rect;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {255, {2, 1, 5, 3}, NO_CLIP},   {128, {-3, -2, 20, 20}, {1, 1, 9, 2}}, {1, {0, 0, 11, 4}, NO_CLIP},
        {254, {5, 0, 100, 2}, NO_CLIP}, {0, {0, 0, 11, 4}, NO_CLIP},
    };
    const int w = 11, h = 4;
    const std::uint32_t colour = Argb(0, 250, 120, 7); // the fill's alpha byte is ignored
    for (const Case& c : cases)
    {
        SCOPED_TRACE("alpha " + std::to_string(c.alpha));
        std::vector<std::uint32_t> target(w * h);
        for (int i = 0; i < w * h; ++i)
            target[i] = Argb(255 - i, i * 5, 255 - i * 3, i * 2);
        const std::vector<std::uint32_t> before = target;
        PixelCanvas canvas(target.data(), w, h, w * 4);
        canvas.Fill(c.rect, c.clip, colour, static_cast<std::uint8_t>(c.alpha));
        SDL_Rect inside;
        SDL_IntersectRect(&c.rect, &c.clip, &inside);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const SDL_Point p{x, y};
                const std::uint32_t old = before[y * w + x];
                const bool covered = c.alpha > 0 && SDL_PointInRect(&p, &inside);
                const std::uint32_t want = !covered ? old : Expected(old, colour | 0xff000000u, c.alpha);
                EXPECT_EQ(target[y * w + x], want) << x << "," << y;
            }
    }
}

TEST(PixelCanvasTest, BlitIsCutByTheClipAndTheCanvasEdges)
{
    // An opaque 4 x 3 source placed half off the canvas's left and top edges, then inside with a clip
    // of one column: only the pixels in both the canvas and the clip change, each to its source pixel.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<std::uint32_t*>(src->pixels)[y * src->pitch / 4 + x] = Argb(255, x * 60, y * 100, 9);
    PixelRuns runs(*src);
    struct Case
    {
        int x, y;
        SDL_Rect clip;
    };
    const Case cases[] = {{-2, -1, NO_CLIP}, {3, 1, {4, 0, 1, 8}}, {5, 2, NO_CLIP}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const int w = 6, h = 4;
        std::vector<std::uint32_t> target(w * h, Argb(255, 1, 1, 1));
        PixelCanvas canvas(target.data(), w, h, w * 4);
        canvas.Blit(*src, runs, c.x, c.y, c.clip, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const SDL_Point p{x, y};
                const int sx = x - c.x, sy = y - c.y;
                const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 3 && SDL_PointInRect(&p, &c.clip);
                EXPECT_EQ(target[y * w + x], covered ? Argb(255, sx * 60, sy * 100, 9) : Argb(255, 1, 1, 1))
                    << x << "," << y;
            }
    }
    SDL_FreeSurface(src);
}

TEST(PixelRunsTest, RunsCoverEveryVisiblePixelAndCopyOnlyOpaqueOnes)
{
    // Rows of alpha patterns: every non-transparent pixel lies in exactly one run, copy runs hold only
    // opaque pixels, long opaque stretches are copies, long transparent ones fall in no run, and the
    // surface counts as opaque only when every pixel is.
    struct Case
    {
        const char* name;
        std::vector<unsigned> alphas;
        int copyPixelsAtLeast; // opaque pixels that must be in copy runs
        bool opaque;
    };
    auto repeat = [](unsigned a, int n) { return std::vector<unsigned>(static_cast<std::size_t>(n), a); };
    auto join = [](std::vector<std::vector<unsigned>> parts)
    {
        std::vector<unsigned> out;
        for (auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Case cases[] = {
        {"all opaque", repeat(255, 40), 40, true},
        {"all transparent", repeat(0, 40), 0, false},
        {"panel with soft edges", join({repeat(0, 2), {60, 200}, repeat(255, 30), {200, 60}, repeat(0, 2)}),
         30, false},
        {"short opaque bits blend", join({{255, 255, 0, 255, 128}, repeat(0, 10), {255}}), 0, false},
        {"text-like", join({repeat(0, 6), {30, 255, 255, 90}, repeat(0, 1), {255, 40}, repeat(0, 9), {120}}),
         0, false},
        {"one pixel", {255}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels;
        for (unsigned a : c.alphas)
            pixels.push_back(Argb(a, 10, 20, 30));
        SDL_Surface* s = RowSurface(pixels);
        PixelRuns runs(*s);
        ASSERT_EQ(runs.Height(), 1);
        std::vector<int> coveredBy(pixels.size(), 0);
        int copied = 0;
        for (const PixelRuns::Run& run : runs.Row(0))
            for (int x = run.x; x < run.x + run.length; ++x)
            {
                ++coveredBy[static_cast<std::size_t>(x)];
                if (run.copy)
                {
                    EXPECT_EQ(c.alphas[static_cast<std::size_t>(x)], 255u) << "copied pixel " << x;
                    ++copied;
                }
            }
        for (std::size_t x = 0; x < pixels.size(); ++x)
        {
            EXPECT_LE(coveredBy[x], 1) << "pixel " << x << " in two runs";
            if (c.alphas[x] != 0)
            {
                EXPECT_EQ(coveredBy[x], 1) << "visible pixel " << x << " in no run";
            }
        }
        EXPECT_GE(copied, c.copyPixelsAtLeast);
        EXPECT_EQ(runs.Opaque(), c.opaque);
        SDL_FreeSurface(s);
    }
}

} // namespace
