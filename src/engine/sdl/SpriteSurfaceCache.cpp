/*
 * Looks sprites up by file path, so sprites that name the same file share one decoded surface,
 * which the cache owns and frees in its destructor.
 */
#include "engine/sdl/SpriteSurfaceCache.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl
{

SpriteSurfaceCache::~SpriteSurfaceCache()
{
    for (auto& [file, pixels] : m_sprites)
        SDL_FreeSurface(pixels.surface);
}

const SpriteSurfaceCache::Pixels* SpriteSurfaceCache::Get(const Sprite& sprite)
{
    const std::string file = sprite.file.string();
    if (auto it = m_sprites.find(file); it != m_sprites.end())
        return it->second.surface ? &it->second : nullptr;
    ++m_decodes;
    Pixels pixels;
    if (SDL_Surface* decoded = IMG_Load(file.c_str()))
    {
        pixels.surface = SDL_ConvertSurfaceFormat(decoded, m_format, 0);
        SDL_FreeSurface(decoded);
        if (!pixels.surface)
            Log::Error("sprite {}: cannot convert {}: {}", sprite.path, file, SDL_GetError());
    }
    else
        Log::Error("sprite {}: cannot decode {}: {}", sprite.path, file, IMG_GetError());
    if (pixels.surface)
    {
        // Pieces are copied out of it, never blended by SDL.
        SDL_SetSurfaceBlendMode(pixels.surface, SDL_BLENDMODE_NONE);
        pixels.runs = PixelRuns(*pixels.surface);
    }
    // A failed file is stored too, with a null surface, so later calls return null without another
    // decode. References into an unordered_map survive rehashing, so pointers handed out earlier
    // stay valid as more sprites are added.
    auto [it, inserted] = m_sprites.emplace(file, pixels);
    return it->second.surface ? &it->second : nullptr;
}

} // namespace engine::sdl
