#include "engine/sdl/PixelCanvas.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl
{

namespace
{

constexpr std::uint32_t LANES = 0x00ff00ffu;

// x / 255 rounded, in both 16-bit lanes at once (each lane at most 255 x 255).
inline std::uint32_t Div255(std::uint32_t x)
{
    x += 0x00800080u;
    return ((x + ((x >> 8) & LANES)) >> 8) & LANES;
}

// One pixel blended at alpha a (1..254). The lanes hold two channels each: the two outer colour
// channels, then the middle one with alpha, where the source's alpha counts as 255 so the result's
// alpha is a + dst x (255 - a) / 255.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t a)
{
    const std::uint32_t ia = 255 - a;
    const std::uint32_t rb = (src & LANES) * a + (dst & LANES) * ia;
    const std::uint32_t ga = (((src >> 8) & 0xffu) | 0x00ff0000u) * a + ((dst >> 8) & LANES) * ia;
    return Div255(rb) | (Div255(ga) << 8);
}

} // namespace

PixelCanvas::PixelCanvas(void* pixels, int width, int height, int pitch)
    : m_pixels(static_cast<std::uint32_t*>(pixels)), m_width(width), m_height(height), m_stride(pitch / 4)
{
}

bool PixelCanvas::Visible(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect* out) const
{
    const SDL_Rect bounds{0, 0, m_width, m_height};
    SDL_Rect inClip;
    return SDL_IntersectRect(&rect, &clip, &inClip) && SDL_IntersectRect(&inClip, &bounds, out);
}

void PixelCanvas::Clear(std::uint32_t pixel)
{
    for (int y = 0; y < m_height; ++y)
        std::fill_n(Row(y), m_width, pixel);
}

void PixelCanvas::Fill(const SDL_Rect& rect, const SDL_Rect& clip, std::uint32_t pixel, std::uint8_t alpha)
{
    SDL_Rect r;
    if (alpha == 0 || !Visible(rect, clip, &r))
        return;
    if (alpha == 255)
    {
        const std::uint32_t solid = pixel | 0xff000000u;
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(Row(y) + r.x, r.w, solid);
        return;
    }
    // The source's share of each lane is the same for every pixel.
    const std::uint32_t a = alpha;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t rb = (pixel & LANES) * a;
    const std::uint32_t ga = (((pixel >> 8) & 0xffu) | 0x00ff0000u) * a;
    for (int y = r.y; y < r.y + r.h; ++y)
    {
        std::uint32_t* p = Row(y) + r.x;
        for (int i = 0; i < r.w; ++i)
        {
            const std::uint32_t d = p[i];
            p[i] = Div255(rb + (d & LANES) * ia) | (Div255(ga + ((d >> 8) & LANES) * ia) << 8);
        }
    }
}

void PixelCanvas::Blit(const SDL_Surface& source, const PixelRuns& runs, int x, int y, const SDL_Rect& clip,
                       std::uint8_t alpha)
{
    SDL_Rect r;
    if (alpha == 0 || runs.Height() != source.h || !Visible({x, y, source.w, source.h}, clip, &r))
        return;
    const auto* base = static_cast<const std::uint8_t*>(source.pixels);
    const int left = r.x - x; // visible columns of the source: left .. right
    const int right = left + r.w;
    for (int row = r.y; row < r.y + r.h; ++row)
    {
        const int sy = row - y;
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(sy) * source.pitch);
        std::uint32_t* d = Row(row) + r.x - left; // source column i lands on d[i], i in left .. right
        for (const PixelRuns::Run& run : runs.Row(sy))
        {
            const int from = std::max(run.x, left);
            const int to = std::min(run.x + run.length, right);
            if (from >= to)
                continue;
            if (run.copy && alpha == 255)
            {
                std::memcpy(d + from, s + from, static_cast<std::size_t>(to - from) * 4);
                continue;
            }
            for (int i = from; i < to; ++i)
            {
                const std::uint32_t sp = s[i];
                std::uint32_t a = sp >> 24;
                if (alpha != 255)
                    a = (a * alpha + 127) / 255;
                if (a == 0)
                    continue;
                d[i] = a == 255 ? sp : Blend(d[i], sp, a);
            }
        }
    }
}

} // namespace engine::sdl
