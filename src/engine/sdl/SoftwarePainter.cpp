#include "engine/sdl/SoftwarePainter.h"

#include <SDL.h>
#include <cmath>

namespace engine::sdl
{

namespace
{

// The canvas draws in 32-bit formats with alpha in the top byte: ARGB8888 and ABGR8888, and into
// their no-alpha twins (RGB888, BGR888), whose top byte a window never reads. The frame takes the
// target's own format when the canvas can draw in it, so handing it over is a plain copy; any other
// target gets ARGB8888, converted once per frame.
struct Formats
{
    std::uint32_t canvas = SDL_PIXELFORMAT_ARGB8888;
    std::uint32_t frame = SDL_PIXELFORMAT_ARGB8888; // of the surface or texture drawn into
};

Formats FormatsFor(std::uint32_t target)
{
    switch (target)
    {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        return {SDL_PIXELFORMAT_ARGB8888, target};
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        return {SDL_PIXELFORMAT_ABGR8888, target};
    default:
        return {};
    }
}

// A software renderer of a window draws into the window's surface; one made on a surface keeps its
// format to itself.
Formats FormatsFor(SDL_Renderer* renderer, const SDL_Surface* target)
{
    if (target)
    {
        // A surface without alpha goes through staging: whoever reads it next may not ignore the top byte.
        const Formats f = FormatsFor(target->format->format);
        return f.frame == target->format->format && SDL_ISPIXELFORMAT_ALPHA(f.frame) ? f : Formats{};
    }
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    return window ? FormatsFor(SDL_GetWindowPixelFormat(window)) : Formats{};
}

// SDL's render scale quality hint: "1"/"linear" and "2"/"best" filter, anything else takes the nearest
// pixel.
bool LinearHint()
{
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    if (!hint)
        return false;
    return SDL_strcasecmp(hint, "1") == 0 || SDL_strcasecmp(hint, "linear") == 0 ||
           SDL_strcasecmp(hint, "2") == 0 || SDL_strcasecmp(hint, "best") == 0;
}

// Whole pixels: each edge rounded, so touching rectangles stay touching.
SDL_Rect Snap(const Rect& r)
{
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.width)) - x0,
            static_cast<int>(std::lround(r.y + r.height)) - y0};
}

} // namespace

SoftwarePainter::SoftwarePainter(SDL_Renderer* renderer, FontFile font)
    : SoftwarePainter(renderer, nullptr, std::move(font))
{
}

SoftwarePainter::SoftwarePainter(SDL_Surface* target, FontFile font)
    : SoftwarePainter(nullptr, target, std::move(font))
{
}

SoftwarePainter::SoftwarePainter(SDL_Renderer* renderer, SDL_Surface* target, FontFile font)
    : m_renderer(renderer), m_target(target), m_format(FormatsFor(renderer, target).canvas),
      m_frameFormat(FormatsFor(renderer, target).frame), m_sprites(m_format), m_scaled(m_format),
      m_texts(nullptr, std::move(font), m_format)
{
    m_pixelFormat = SDL_AllocFormat(m_format);
    m_linear = LinearHint();
    if (m_target && m_target->format->format != m_frameFormat)
    {
        m_staging = SDL_CreateRGBSurfaceWithFormat(0, m_target->w, m_target->h, 32, m_format);
        if (m_staging)
            SDL_SetSurfaceBlendMode(m_staging, SDL_BLENDMODE_NONE);
    }
}

SoftwarePainter::~SoftwarePainter()
{
    if (m_frame)
        SDL_DestroyTexture(m_frame);
    SDL_FreeSurface(m_staging);
    SDL_FreeFormat(m_pixelFormat);
}

void SoftwarePainter::BeginFrame()
{
    m_canvas = {};
    if (m_renderer)
    {
        int w = 0, h = 0, frameW = 0, frameH = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        if (m_frame)
            SDL_QueryTexture(m_frame, nullptr, nullptr, &frameW, &frameH);
        if (!m_frame || frameW != w || frameH != h)
        {
            if (m_frame)
                SDL_DestroyTexture(m_frame);
            m_frame = SDL_CreateTexture(m_renderer, m_frameFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (m_frame)
                SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (!m_frame || SDL_LockTexture(m_frame, nullptr, &pixels, &pitch) != 0)
            return;
        m_locked = true;
        m_canvas = PixelCanvas(pixels, w, h, pitch);
    }
    else
    {
        SDL_Surface* surface = m_staging ? m_staging : m_target;
        if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0))
            return;
        m_locked = SDL_MUSTLOCK(surface);
        m_canvas = PixelCanvas(surface->pixels, surface->w, surface->h, surface->pitch);
    }
    if (m_partial && m_renderer)
        m_canvas.Fill(m_region, m_region, SDL_MapRGBA(m_pixelFormat, 0, 0, 0, 255), 255);
    else
        m_canvas.Clear(SDL_MapRGBA(m_pixelFormat, 0, 0, 0, 255));
}

void SoftwarePainter::SetRegion(const SDL_Rect* region)
{
    m_partial = region != nullptr;
    if (region)
        m_region = *region;
}

void SoftwarePainter::EndFrame()
{
    m_canvas = {};
    if (m_renderer)
    {
        if (!m_locked)
            return;
        SDL_UnlockTexture(m_frame);
        m_locked = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (m_partial)
            SDL_RenderCopy(m_renderer, m_frame, &m_region, &m_region);
        else
            SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
        return;
    }
    if (m_locked)
        SDL_UnlockSurface(m_staging ? m_staging : m_target);
    m_locked = false;
    if (m_staging)
        SDL_BlitSurface(m_staging, nullptr, m_target, nullptr);
}

void SoftwarePainter::FillRect(const Rect& rect, Color color, const SDL_Rect& clip)
{
    m_canvas.Fill(Snap(rect), clip, SDL_MapRGB(m_pixelFormat, color.r, color.g, color.b), color.a);
}

void SoftwarePainter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, const SliceBorder& slice,
                                 float borderScale, const SDL_Rect& clip)
{
    const SDL_Rect dst = Snap(rect);
    const SDL_Rect bounds{0, 0, m_canvas.Width(), m_canvas.Height()};
    SDL_Rect visible;
    // Nothing is made ready for a sprite that would not show (scrolled out, off the canvas).
    if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &clip, &visible) ||
        !SDL_HasIntersection(&visible, &bounds))
        return;
    const SpriteSurfaceCache::Pixels* source = m_sprites.Get(sprite);
    if (!source)
        return;
    const ScaledSpriteCache::Key key{source->surface, dst.w,       dst.h,   {tint.r, tint.g, tint.b, 255},
                                     slice,           borderScale, m_linear};
    if (const SpriteSurfaceCache::Pixels* pixels = m_scaled.Get(*source, key))
        m_canvas.Blit(*pixels->surface, pixels->runs, dst.x, dst.y, clip, tint.a);
}

void SoftwarePainter::DrawText(const TextCache::Text& text, int x, int y, const SDL_Rect& clip)
{
    if (text.surface)
        m_canvas.Blit(*text.surface, text.runs, x, y, clip, 255);
}

} // namespace engine::sdl
