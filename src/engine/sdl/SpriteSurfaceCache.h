#pragma once
// Sprite pixels as SDL surfaces in one 32-bit pixel format, for the software path: decoded (SDL_image)
// the first time a sprite is drawn and kept for the cache's life, with their opaque and transparent
// runs worked out once (so opaque parts are copied rather than blended). A file that cannot be decoded
// is logged once and drawn as nothing.

#include "engine/Sprite.h"
#include "engine/sdl/PixelRuns.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace engine::sdl
{

class SpriteSurfaceCache
{
public:
    struct Pixels
    {
        SDL_Surface* surface = nullptr;
        PixelRuns runs;
    };

    // `format` an SDL pixel format of 32 bits with alpha in the top byte.
    explicit SpriteSurfaceCache(std::uint32_t format) : m_format(format) {}
    ~SpriteSurfaceCache();
    SpriteSurfaceCache(const SpriteSurfaceCache&) = delete;
    SpriteSurfaceCache& operator=(const SpriteSurfaceCache&) = delete;

    // Null for a file that cannot be decoded. The pixels live as long as the cache.
    const Pixels* Get(const Sprite& sprite);
    int DecodeCount() const { return m_decodes; }

private:
    std::uint32_t m_format;
    std::unordered_map<std::string, Pixels> m_sprites; // by file; null surface for a failed file
    int m_decodes = 0;
};

} // namespace engine::sdl
