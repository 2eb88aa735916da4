/*
 * Maps a sprite's file to a texture made by the renderer, which must outlive the cache because the
 * destructor destroys the textures.
 */
#include "engine/sdl/TextureCache.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl
{

TextureCache::~TextureCache()
{
    for (auto& [file, texture] : m_textures)
        if (texture)
            SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite)
{
    const std::string file = sprite.file.string();
    if (auto it = m_textures.find(file); it != m_textures.end())
        return it->second;
    ++m_decodes;
    SDL_Texture* texture = IMG_LoadTexture(m_renderer, file.c_str());
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log::Error("sprite {}: cannot decode {}: {}", sprite.path, file, IMG_GetError());
    // Null is stored for a failed file, so the lookup above returns it without a second decode or
    // log line.
    m_textures.emplace(file, texture);
    return texture;
}

} // namespace engine::sdl
