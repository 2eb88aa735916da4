/*
 * Renders each distinct combination of text and style once and serves repeats from a map, holding
 * either a texture or a surface depending on whether a renderer was given. Get stamps an entry
 * with the current frame number, and EndFrame advances that number and sweeps out stale entries,
 * so it has to run once per frame for ageing to work. Pointers from Get stay valid while other
 * texts are added, but not past the sweep that drops their entry.
 */
#include "engine/sdl/TextCache.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl
{

TextCache::TextCache(SDL_Renderer* renderer, FontFile font, std::uint32_t surfaceFormat)
    : m_renderer(renderer), m_surfaceFormat(surfaceFormat), m_fonts(std::move(font))
{
}

// The renderer must outlive the cache: destroying an SDL renderer frees its textures too, and they
// would be freed again here.
TextCache::~TextCache()
{
    for (auto& [key, entry] : m_entries)
        Free(entry.text);
}

void TextCache::Free(Text& text)
{
    if (text.texture)
        SDL_DestroyTexture(text.texture);
    SDL_FreeSurface(text.surface);
    text = {};
}

std::vector<int> TextCache::PixelSizes() const
{
    return m_fonts.Sizes();
}

int TextCache::LineHeight(int pixelSize)
{
    TTF_Font* font = m_fonts.At(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const TextCache::Text* TextCache::Get(const std::string& text, int pixelSize, Color color, int wrapWidth,
                                      HorizontalAlign align)
{
    if (text.empty() || pixelSize <= 0)
        return nullptr;
    // The text comes last, after fields that are only numbers, so a '|' inside it cannot make two
    // keys collide.
    std::string key = std::to_string(pixelSize) + '|' + std::to_string(color.r) + ',' +
                      std::to_string(color.g) + ',' + std::to_string(color.b) + ',' +
                      std::to_string(color.a) + '|' + std::to_string(wrapWidth) + '|' +
                      std::to_string(static_cast<int>(align)) + '|' + text;
    if (auto it = m_entries.find(key); it != m_entries.end())
    {
        it->second.lastUsed = m_frame;
        return it->second.text.Empty() ? nullptr : &it->second.text;
    }

    Entry entry;
    entry.lastUsed = m_frame;
    if (TTF_Font* font = m_fonts.At(pixelSize))
    {
        SDL_Color c{color.r, color.g, color.b, color.a};
        SDL_Surface* surface = nullptr;
        if (wrapWidth > 0)
        {
            // Alignment is state kept in the font, not an argument of the render call, so it is
            // set before each wrapped render.
            TTF_SetFontWrappedAlign(font, align == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrapWidth));
        }
        else
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), c);
        ++m_renders;
        if (surface)
        {
            entry.text.width = surface->w;
            entry.text.height = surface->h;
            if (m_renderer)
            {
                entry.text.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                if (entry.text.texture)
                    SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
            }
            else if (surface->format->format == m_surfaceFormat)
            {
                entry.text.surface = surface;
                // The entry owns the surface now; null turns the free below into a no-op.
                surface = nullptr;
            }
            else
                entry.text.surface = SDL_ConvertSurfaceFormat(surface, m_surfaceFormat, 0);
            if (entry.text.surface)
                entry.text.runs = PixelRuns(*entry.text.surface);
            SDL_FreeSurface(surface);
        }
        else
            Log::Warning("cannot render the text \"{}\": {}", text.substr(0, 40), TTF_GetError());
    }
    // Failures are stored as empty entries, so asking again returns null without another render or
    // warning.
    auto [it, inserted] = m_entries.emplace(std::move(key), std::move(entry));
    return it->second.text.Empty() ? nullptr : &it->second.text;
}

void TextCache::EndFrame()
{
    ++m_frame;
    // Sweeping every 60 frames spares the full walk on the others; a text last used in frame 0
    // goes at frame 360, since 300 is not above the limit.
    if (m_frame % 60 != 0)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        if (m_frame - it->second.lastUsed > KEEP_FRAMES)
        {
            Free(it->second.text);
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
}

} // namespace engine::sdl
