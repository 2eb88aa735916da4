/*
 * Makes a source surface ready at the size, slicing and tint it is drawn with, and keeps the
 * results for later draws. Get is the way in: it hands back the source itself, an entry already
 * held, or a new one that Compose stretches whole or in nine pieces and then tints in place.
 * Entries sit in a list ordered by last use, with a hash index of iterators into it; the list, the
 * index and the byte total must change together.
 */
#include "engine/sdl/ScaledSpriteCache.h"

#include "engine/sdl/NineSlice.h"

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine::sdl
{

namespace
{

// Copies or stretches `from` of `source` onto `to` of `target` (same pixel format, no blending).
void Stretch(SDL_Surface* source, SDL_Rect from, SDL_Surface* target, SDL_Rect to, bool linear)
{
    if (from.w == to.w && from.h == to.h)
        SDL_BlitSurface(source, &from, target, &to);
    else if (linear)
        SDL_SoftStretchLinear(source, &from, target, &to);
    else
        SDL_SoftStretch(source, &from, target, &to);
}

// Multiplies the colour channels by the tint (as SDL's colour modulation does); alpha stays.
void Tint(SDL_Surface* surface, Color tint)
{
    const Uint32 mapped = SDL_MapRGBA(surface->format, tint.r, tint.g, tint.b, 255);
    // Mapping through the surface's format puts each factor at the byte it multiplies, whatever
    // the channel order: in ARGB8888 a tint of (200, 100, 50) gives factors 50, 100, 200 from the
    // low byte up.
    const Uint32 factor[3] = {mapped & 0xffu, (mapped >> 8) & 0xffu, (mapped >> 16) & 0xffu};
    auto* base = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
    {
        auto* row = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
        {
            const Uint32 p = row[x];
            // Products are divided by 255 and cut down, so 200 x 128 / 255 gives 100, and a factor
            // of 255 leaves the channel as it was.
            row[x] = (p & 0xff000000u) | ((p & 0xffu) * factor[0] / 255) |
                     ((((p >> 8) & 0xffu) * factor[1] / 255) << 8) |
                     ((((p >> 16) & 0xffu) * factor[2] / 255) << 16);
        }
    }
}

bool IsWhite(Color c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

} // namespace

std::size_t ScaledSpriteCache::KeyHash::operator()(const Key& key) const
{
    // Mixed in 64 bits: size_t is 32 bits in the browser build, where the wide shifts would not fit.
    std::uint64_t h = std::hash<const void*>()(key.source);
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::uint64_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
    mix(static_cast<std::uint64_t>(key.tint.r) << 16 | static_cast<std::uint64_t>(key.tint.g) << 8 |
        key.tint.b);
    // Colliding hashes cost only an extra comparison, since the map still compares whole keys.
    mix(static_cast<std::uint64_t>(key.slice.left) << 48 ^ static_cast<std::uint64_t>(key.slice.top) << 32 ^
        static_cast<std::uint64_t>(key.slice.right) << 16 ^ static_cast<std::uint64_t>(key.slice.bottom));
    mix(std::hash<float>()(key.borderScale) ^ static_cast<std::uint64_t>(key.linear));
    return static_cast<std::size_t>(h);
}

ScaledSpriteCache::ScaledSpriteCache(std::uint32_t format, std::size_t budgetBytes)
    : m_format(format), m_budget(budgetBytes)
{
}

ScaledSpriteCache::~ScaledSpriteCache()
{
    for (Entry& entry : m_entries)
        SDL_FreeSurface(entry.pixels.surface);
}

const SpriteSurfaceCache::Pixels* ScaledSpriteCache::Get(const SpriteSurfaceCache::Pixels& source,
                                                         const Key& drawn)
{
    Key key = drawn;
    // Must come before the lookup and the insertion, so keys differing only in tint alpha meet in
    // one entry.
    key.tint.a = 255; // applied when blitting
    if (!source.surface || key.width <= 0 || key.height <= 0)
        return nullptr;
    if (key.width == source.surface->w && key.height == source.surface->h && IsWhite(key.tint) &&
        !key.slice.Any())
        return &source;
    if (auto it = m_index.find(key); it != m_index.end())
    {
        // Splicing relinks the node without moving the entry, so the iterator held in the index
        // stays valid.
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return &it->second->pixels;
    }

    Entry entry;
    entry.key = key;
    entry.pixels.surface = Compose(source, key);
    if (!entry.pixels.surface)
        return nullptr;
    ++m_composes;
    // Runs depend on the final alpha, so they are worked out after composing.
    entry.pixels.runs = PixelRuns(*entry.pixels.surface);
    entry.bytes =
        static_cast<std::size_t>(entry.pixels.surface->pitch) * static_cast<std::size_t>(key.height);
    m_bytes += entry.bytes;
    m_entries.push_front(std::move(entry));
    m_index.emplace(key, m_entries.begin());
    // Over budget: drop the least recently used, never the entry just made.
    while (m_bytes > m_budget && m_entries.size() > 1)
    {
        // The key and size are read from the node, so it is popped last. At 64 MiB, 18 unpadded
        // 720 x 1280 entries (3,686,400 bytes each) fit; a 19th pushes one out.
        Entry& last = m_entries.back();
        m_bytes -= last.bytes;
        m_index.erase(last.key);
        SDL_FreeSurface(last.pixels.surface);
        m_entries.pop_back();
    }
    return &m_entries.front().pixels;
}

SDL_Surface* ScaledSpriteCache::Compose(const SpriteSurfaceCache::Pixels& source, const Key& key) const
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, m_format);
    if (!out)
        return nullptr;
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    SDL_Surface* src = source.surface;
    if (!key.slice.Any())
        Stretch(src, {0, 0, src->w, src->h}, out, {0, 0, key.width, key.height}, key.linear);
    else
    {
        // Piece edges rounded to whole pixels, so neighbouring pieces meet without a gap.
        const NineSlice nine(src->w, src->h, key.slice, key.borderScale,
                             {0.0f, 0.0f, static_cast<float>(key.width), static_cast<float>(key.height)});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
            {
                const SDL_Rect from{nine.sx[col], nine.sy[row], nine.sx[col + 1] - nine.sx[col],
                                    nine.sy[row + 1] - nine.sy[row]};
                // Sizes come from rounded edges: 10.4 to 20.6 becomes 10 to 21, width 11, and the
                // next piece starts at 21.
                const int x0 = static_cast<int>(std::lround(nine.dx[col]));
                const int y0 = static_cast<int>(std::lround(nine.dy[row]));
                const SDL_Rect to{x0, y0, static_cast<int>(std::lround(nine.dx[col + 1])) - x0,
                                  static_cast<int>(std::lround(nine.dy[row + 1])) - y0};
                // A zero-width border gives empty pieces, which are skipped.
                if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                    Stretch(src, from, out, to, key.linear);
            }
    }
    if (!IsWhite(key.tint))
        Tint(out, key.tint);
    return out;
}

} // namespace engine::sdl
