#pragma once
// Sprites made ready at the exact pixel size they are drawn, for the software path: stretched (or
// 9-slice composed) and tinted once, so a frame is mostly 1:1 blits. Stretching in software costs far
// more than a blit, and a screen draws the same sprites at the same sizes frame after frame.
//
// Entries are keyed by (source pixels, size, tint colour, 9-slice border and its scale, filtering). The
// tint's alpha is not part of the key: it is applied when blitting, so a fading image reuses one
// entry. When the entries' pixels exceed the byte budget, the least recently used go first.

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/sdl/SpriteSurfaceCache.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

struct SDL_Surface;

namespace engine::sdl
{

class ScaledSpriteCache
{
public:
    // Enough for a few full-screen panels and every button of a screen at the design size.
    static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{64} << 20;

    struct Key
    {
        const SDL_Surface* source = nullptr;
        int width = 0;
        int height = 0;
        Color tint = Color::White(); // alpha ignored
        SliceBorder slice;
        float borderScale = 1.0f;
        bool linear = false; // linear filtering, else nearest pixel
        friend bool operator==(const Key&, const Key&) = default;
    };

    // `format` the 32-bit pixel format of the sources and the entries.
    explicit ScaledSpriteCache(std::uint32_t format, std::size_t budgetBytes = DEFAULT_BUDGET_BYTES);
    ~ScaledSpriteCache();
    ScaledSpriteCache(const ScaledSpriteCache&) = delete;
    ScaledSpriteCache& operator=(const ScaledSpriteCache&) = delete;

    // The source at the key's size and tint. A source drawn at its own size, untinted and unsliced, is
    // returned as it is, without an entry. The result is valid until the next Get; null when the size
    // is empty or memory runs out.
    const SpriteSurfaceCache::Pixels* Get(const SpriteSurfaceCache::Pixels& source, const Key& key);

    std::size_t Size() const { return m_entries.size(); }
    std::size_t Bytes() const { return m_bytes; }
    // How many entries were made since creation (tests: a still frame makes none).
    int ComposeCount() const { return m_composes; }

private:
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        Key key;
        SpriteSurfaceCache::Pixels pixels;
        std::size_t bytes = 0;
    };
    SDL_Surface* Compose(const SpriteSurfaceCache::Pixels& source, const Key& key) const;

    std::uint32_t m_format;
    std::size_t m_budget;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    std::size_t m_bytes = 0;
    int m_composes = 0;
};

} // namespace engine::sdl
