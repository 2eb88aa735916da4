#pragma once
// The software drawing path: the frame is composed in memory by PixelCanvas, in one pixel format that
// every sprite and text is kept in, so no blit converts. Sprites are stretched, sliced and tinted once
// per size (ScaledSpriteCache); a frame is then mostly 1:1 copies and blends. Filtering follows SDL's
// render scale quality hint, as the renderer's own stretching would.
//
// Two targets: a surface (screenshots; its pixels are drawn into directly when the format suits,
// else through a staging surface converted once at the end), or a renderer's output (a software
// renderer, e.g. a window without GPU), through a streaming texture copied once per frame (in the
// window's pixel format where the canvas can draw in it, so the copy converts nothing).

#include "engine/sdl/IPainter.h"
#include "engine/sdl/PixelCanvas.h"
#include "engine/sdl/ScaledSpriteCache.h"
#include "engine/sdl/SpriteSurfaceCache.h"

#include <cstdint>

struct SDL_PixelFormat;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl
{

class SoftwarePainter : public IPainter
{
public:
    SoftwarePainter(SDL_Renderer* renderer, FontFile font);
    SoftwarePainter(SDL_Surface* target, FontFile font);
    ~SoftwarePainter() override;
    SoftwarePainter(const SoftwarePainter&) = delete;
    SoftwarePainter& operator=(const SoftwarePainter&) = delete;

    void BeginFrame() override;
    void EndFrame() override;
    // Renderer target only: the next frames clear and hand over just this part of the frame (the rest
    // keeps its pixels); null for the whole frame again.
    void SetRegion(const SDL_Rect* region);
    void FillRect(const Rect& rect, Color color, const SDL_Rect& clip) override;
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, const SliceBorder& slice,
                    float borderScale, const SDL_Rect& clip) override;
    void DrawText(const TextCache::Text& text, int x, int y, const SDL_Rect& clip) override;
    TextCache& Texts() override { return m_texts; }

    const ScaledSpriteCache& Scaled() const { return m_scaled; }
    const SpriteSurfaceCache& Sprites() const { return m_sprites; }

private:
    SoftwarePainter(SDL_Renderer* renderer, SDL_Surface* target, FontFile font);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frame = nullptr; // renderer target: the frame, streaming
    SDL_Surface* m_target = nullptr;
    SDL_Surface* m_staging = nullptr; // surface target of a format the canvas cannot draw in
    std::uint32_t m_format;           // of the canvas, the sprites and the texts
    std::uint32_t m_frameFormat;      // of the frame texture or the surface drawn into
    SDL_PixelFormat* m_pixelFormat = nullptr;
    bool m_linear = false;
    bool m_locked = false;
    bool m_partial = false;
    SDL_Rect m_region{};
    PixelCanvas m_canvas;
    SpriteSurfaceCache m_sprites;
    ScaledSpriteCache m_scaled;
    TextCache m_texts;
};

} // namespace engine::sdl
