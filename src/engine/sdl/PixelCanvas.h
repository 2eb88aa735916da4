#pragma once
// A 32-bit pixel buffer that the software path draws into: solid fills and blits of same-format
// surfaces, with straight (not premultiplied) alpha, as SDL blends. The pixel format is any 32-bit
// one with alpha in the top byte (ARGB8888, ABGR8888): the blending treats the three colour channels
// alike, so the channel order does not matter. The canvas does not own the pixels.
//
// Blending (a = source alpha x extra alpha / 255): colour = (src x a + dst x (255 - a)) / 255, rounded;
// alpha = a + dst alpha x (255 - a) / 255. Fully transparent source pixels are skipped and fully
// opaque ones copied, whole runs at a time where the source's runs allow.

#include "engine/sdl/PixelRuns.h"

#include <SDL_rect.h>
#include <cstdint>

struct SDL_Surface;

namespace engine::sdl
{

class PixelCanvas
{
public:
    PixelCanvas() = default;
    // `pitch` in bytes.
    PixelCanvas(void* pixels, int width, int height, int pitch);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Row(int y) const { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_stride; }

    // Every pixel set to `pixel`.
    void Clear(std::uint32_t pixel);
    // `rect` within `clip` (and the canvas) covered by `pixel` (a colour in the canvas format, its
    // alpha byte ignored) at opacity `alpha`; 255 overwrites.
    void Fill(const SDL_Rect& rect, const SDL_Rect& clip, std::uint32_t pixel, std::uint8_t alpha);
    // `source` (same pixel format, 32-bit; `runs` worked out from it) with its top-left corner at (x, y),
    // cut by `clip`, its alpha scaled by `alpha`.
    void Blit(const SDL_Surface& source, const PixelRuns& runs, int x, int y, const SDL_Rect& clip,
              std::uint8_t alpha);

private:
    // The part of `rect` inside `clip` and the canvas; false when nothing is left.
    bool Visible(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect* out) const;

    std::uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0; // in pixels
};

} // namespace engine::sdl
