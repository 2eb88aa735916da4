#pragma once
// The drawing path through SDL renderer calls: sprites as textures stretched, tinted and blended by the
// renderer, so a GPU renderer does the pixel work. SDL's software renderer can run it too, slowly (it
// stretches and blends per draw); TreeRenderer gives software targets the SoftwarePainter instead.

#include "engine/sdl/IPainter.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;

namespace engine::sdl
{

class RendererPainter : public IPainter
{
public:
    RendererPainter(SDL_Renderer* renderer, FontFile font);

    void BeginFrame() override;
    void EndFrame() override;
    void FillRect(const Rect& rect, Color color, const SDL_Rect& clip) override;
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, const SliceBorder& slice,
                    float borderScale, const SDL_Rect& clip) override;
    void DrawText(const TextCache::Text& text, int x, int y, const SDL_Rect& clip) override;
    TextCache& Texts() override { return m_texts; }

private:
    void SetClip(const SDL_Rect& clip);

    SDL_Renderer* m_renderer;
    TextCache m_texts;
    TextureCache m_textures;
};

} // namespace engine::sdl
