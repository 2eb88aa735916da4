// Sprites made ready at their drawn size: what an entry holds (stretch, tint, 9-slice), when a draw
// reuses an entry and when it makes a new one, and eviction by the byte budget.

#include "engine/sdl/ScaledSpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace engine::sdl;

namespace
{

constexpr std::uint32_t FORMAT = SDL_PIXELFORMAT_ARGB8888;

std::uint32_t At(const SDL_Surface* s, int x, int y)
{
    return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

// A source sprite whose pixels are given row by row, as the sprite cache would hold it.
struct Source
{
    SpriteSurfaceCache::Pixels pixels;
    Source(int w, int h, const std::vector<std::uint32_t>& rows)
    {
        pixels.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, FORMAT);
        SDL_SetSurfaceBlendMode(pixels.surface, SDL_BLENDMODE_NONE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<std::uint32_t*>(pixels.surface->pixels)[y * pixels.surface->pitch / 4 + x] =
                    rows[static_cast<std::size_t>(y * w + x)];
        pixels.runs = PixelRuns(*pixels.surface);
    }
    ~Source() { SDL_FreeSurface(pixels.surface); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ScaledSpriteCache::Key KeyAt(int w, int h) const
    {
        ScaledSpriteCache::Key key;
        key.source = pixels.surface;
        key.width = w;
        key.height = h;
        return key;
    }
};

TEST(ScaledSpriteCacheTest, EntriesHoldTheSpriteStretchedTintedAndSliced)
{
    // A 2 x 2 four-colour sprite stretched to 4 x 4 (nearest) shows each colour as a 2 x 2 block; tinted
    // half-red, red is halved and alpha kept; a 3 x 3 sprite 9-sliced with a 1-pixel border into 10 x 6
    // keeps its corner pixels in the corners, edges along the edges and the middle inside.
    const std::uint32_t R = 0xffff0000u, G = 0xff00ff00u, B = 0xff0000ffu, W = 0x80ffffffu;
    Source quad(2, 2, {R, G, B, W});
    ScaledSpriteCache cache(FORMAT);

    const SpriteSurfaceCache::Pixels* big = cache.Get(quad.pixels, quad.KeyAt(4, 4));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->surface->w, 4);
    EXPECT_EQ(big->surface->h, 4);
    const std::uint32_t blocks[4][4] = {{R, R, G, G}, {R, R, G, G}, {B, B, W, W}, {B, B, W, W}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(big->surface, x, y), blocks[y][x]) << x << "," << y;
    EXPECT_FALSE(big->runs.Opaque()) << "the white quarter is half transparent";

    ScaledSpriteCache::Key tinted = quad.KeyAt(2, 2);
    tinted.tint = {128, 255, 255, 255};
    const SpriteSurfaceCache::Pixels* tint = cache.Get(quad.pixels, tinted);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(At(tint->surface, 0, 0), 0xff800000u) << "red x 128 / 255";
    EXPECT_EQ(At(tint->surface, 1, 1), 0x8080ffffu) << "white's red halved, its alpha kept";

    const std::uint32_t C = 0xff111111u, E = 0xff222222u, M = 0xff333333u;
    Source nine(3, 3, {C, E, C, E, M, E, C, E, C});
    ScaledSpriteCache::Key sliced = nine.KeyAt(10, 6);
    sliced.slice = {1, 1, 1, 1};
    const SpriteSurfaceCache::Pixels* panel = cache.Get(nine.pixels, sliced);
    ASSERT_NE(panel, nullptr);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const bool edgeX = x == 0 || x == 9, edgeY = y == 0 || y == 5;
            const std::uint32_t want = edgeX && edgeY ? C : edgeX || edgeY ? E : M;
            EXPECT_EQ(At(panel->surface, x, y), want) << x << "," << y;
        }
    EXPECT_TRUE(panel->runs.Opaque());
}

TEST(ScaledSpriteCacheTest, ADrawReusesItsEntryAndAnyChangeMakesANewOne)
{
    // The same key twice makes one entry. Changing the size, the tint colour, the source, the border or
    // the filtering makes a new entry each; changing only the tint's alpha (applied when blitting) does
    // not. A sprite drawn at its own size, untinted and unsliced, needs no entry at all.
    Source a(4, 4, std::vector<std::uint32_t>(16, 0xff808080u));
    Source b(4, 4, std::vector<std::uint32_t>(16, 0xff404040u));
    ScaledSpriteCache cache(FORMAT);
    const ScaledSpriteCache::Key base = a.KeyAt(8, 6);
    ASSERT_NE(cache.Get(a.pixels, base), nullptr);
    ASSERT_NE(cache.Get(a.pixels, base), nullptr);
    EXPECT_EQ(cache.ComposeCount(), 1);

    struct Change
    {
        const char* name;
        ScaledSpriteCache::Key key;
        const Source* source;
        bool makesEntry;
    };
    auto with = [&](auto edit)
    {
        ScaledSpriteCache::Key k = base;
        edit(k);
        return k;
    };
    const Change changes[] = {
        {"width", with([](auto& k) { k.width = 9; }), &a, true},
        {"height", with([](auto& k) { k.height = 5; }), &a, true},
        {"tint colour",
         with(
             [](auto& k) {
                 k.tint = {255, 0, 0, 255};
             }),
         &a, true},
        {"tint alpha only", with([](auto& k) { k.tint.a = 128; }), &a, false},
        {"source", with([&](auto& k) { k.source = b.pixels.surface; }), &b, true},
        {"border",
         with(
             [](auto& k) {
                 k.slice = {1, 1, 1, 1};
             }),
         &a, true},
        {"border scale",
         with(
             [](auto& k)
             {
                 k.slice = {1, 1, 1, 1};
                 k.borderScale = 0.5f;
             }),
         &a, true},
        {"filtering", with([](auto& k) { k.linear = true; }), &a, true},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        const int before = cache.ComposeCount();
        ASSERT_NE(cache.Get(c.source->pixels, c.key), nullptr);
        EXPECT_EQ(cache.ComposeCount(), before + (c.makesEntry ? 1 : 0));
        ASSERT_NE(cache.Get(c.source->pixels, c.key), nullptr);
        EXPECT_EQ(cache.ComposeCount(), before + (c.makesEntry ? 1 : 0)) << "second draw reuses";
    }

    const std::size_t entries = cache.Size();
    const SpriteSurfaceCache::Pixels* own = cache.Get(a.pixels, a.KeyAt(4, 4));
    EXPECT_EQ(own, &a.pixels) << "drawn at its own size: the source itself";
    EXPECT_EQ(cache.Size(), entries);
    EXPECT_EQ(cache.Get(a.pixels, a.KeyAt(0, 4)), nullptr) << "an empty size draws nothing";
}

TEST(ScaledSpriteCacheTest, OverBudgetTheLeastRecentlyUsedGoFirst)
{
    // A budget for two 10 x 10 entries: after A, B, a fresh use of A and then C, B is dropped and A and
    // C stay (using them again makes nothing); the bytes never exceed the budget. One entry larger
    // than the whole budget is still made and drawn, and pushes the others out.
    Source s(2, 2, std::vector<std::uint32_t>(4, 0xff123456u));
    const std::size_t entryBytes = 10 * 10 * 4;
    ScaledSpriteCache cache(FORMAT, 2 * entryBytes);
    const auto A = s.KeyAt(10, 10);
    auto B = A, C = A;
    B.tint = {1, 2, 3, 255};
    C.tint = {4, 5, 6, 255};
    cache.Get(s.pixels, A);
    cache.Get(s.pixels, B);
    cache.Get(s.pixels, A);
    cache.Get(s.pixels, C);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_LE(cache.Bytes(), 2 * entryBytes);
    const int made = cache.ComposeCount();
    cache.Get(s.pixels, A);
    cache.Get(s.pixels, C);
    EXPECT_EQ(cache.ComposeCount(), made) << "A and C were kept";
    cache.Get(s.pixels, B);
    EXPECT_EQ(cache.ComposeCount(), made + 1) << "B was dropped";

    const SpriteSurfaceCache::Pixels* huge = cache.Get(s.pixels, s.KeyAt(40, 40));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->surface->w, 40);
    EXPECT_EQ(cache.Size(), 1u);
}

} // namespace
