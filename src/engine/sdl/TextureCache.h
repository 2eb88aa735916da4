#pragma once
// Sprite pixels as textures of one renderer, decoded (SDL_image) the first time a sprite is drawn and
// kept for the renderer's life. A file that cannot be decoded is logged once and drawn as nothing.

#include "engine/Sprite.h"

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl
{

class TextureCache
{
public:
    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const Sprite& sprite);
    int DecodeCount() const { return m_decodes; }

private:
    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, SDL_Texture*> m_textures; // by file; null for a failed file
    int m_decodes = 0;
};

} // namespace engine::sdl
