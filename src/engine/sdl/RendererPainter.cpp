/*
 * Turns each paint call into SDL renderer calls that run in the order they are made. The renderer
 * keeps clip, colour and blend mode between calls, so each draw sets the state it depends on
 * first. The renderer is borrowed and must outlive the painter, whose two caches use it too.
 */
#include "engine/sdl/RendererPainter.h"

#include "engine/sdl/NineSlice.h"

#include <SDL.h>

namespace engine::sdl
{

RendererPainter::RendererPainter(SDL_Renderer* renderer, FontFile font)
    : m_renderer(renderer), m_texts(renderer, std::move(font)), m_textures(renderer)
{
}

void RendererPainter::BeginFrame()
{
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void RendererPainter::EndFrame()
{
    // Lifts the last draw's clip, so later drawing on the same renderer is not cut by it.
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void RendererPainter::SetClip(const SDL_Rect& clip)
{
    // An empty clip is never set: SDL would read it as "no clip".
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void RendererPainter::FillRect(const Rect& rect, Color color, const SDL_Rect& clip)
{
    SetClip(clip);
    // Without blend mode the fill would overwrite the target and ignore the colour's alpha.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(m_renderer, &r);
}

void RendererPainter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, const SliceBorder& slice,
                                 float borderScale, const SDL_Rect& clip)
{
    SDL_Texture* texture = m_textures.Get(sprite);
    if (!texture)
        return;
    SetClip(clip);
    // Both modulations stay on the texture, so they are set on every draw, even for plain white;
    // otherwise the tint of an earlier draw would show.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (!slice.Any())
    {
        const SDL_FRect dst{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
        return;
    }
    // Source cuts are in sprite pixels, while `borderScale` affects only the target sizes.
    const NineSlice nine(sprite.width, sprite.height, slice, borderScale, rect);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            const SDL_Rect src{nine.sx[col], nine.sy[row], nine.sx[col + 1] - nine.sx[col],
                               nine.sy[row + 1] - nine.sy[row]};
            const SDL_FRect dst{nine.dx[col], nine.dy[row], nine.dx[col + 1] - nine.dx[col],
                                nine.dy[row + 1] - nine.dy[row]};
            // A side without a border gives an empty column or row, and borders that fill the
            // rectangle leave no middle.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f)
                continue;
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
        }
}

void RendererPainter::DrawText(const TextCache::Text& text, int x, int y, const SDL_Rect& clip)
{
    SetClip(clip);
    // Placed in whole pixels at the text's own width and height.
    const SDL_Rect dst{x, y, text.width, text.height};
    SDL_RenderCopy(m_renderer, text.texture, nullptr, &dst);
}

} // namespace engine::sdl
