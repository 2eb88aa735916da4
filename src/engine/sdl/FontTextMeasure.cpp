#include "engine/sdl/FontTextMeasure.h"

#include "engine/Log.h"
#include "engine/TextMeasure.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/FontSizes.h"
#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <optional>
#include <string>

namespace engine::sdl
{

namespace
{

// Holds SDL_ttf and the fonts opened for measuring until the process ends.
class Fonts
{
public:
    ~Fonts()
    {
        m_sizes.reset();
        if (m_started)
            SdlLibraries::Release();
    }

    TTF_Font* At(int pixelSize) { return Start() ? m_sizes->At(pixelSize) : nullptr; }

private:
    bool Start()
    {
        if (m_tried)
            return m_started;
        m_tried = true;
        std::string why;
        std::optional<FontFile> file = FontLocator::FindChineseFont(&why);
        if (file && SdlLibraries::Acquire(&why))
        {
            m_started = true;
            m_sizes.emplace(std::move(*file));
        }
        else
            Log::Warning("texts are measured by estimate: {}", why);
        return m_started;
    }

    bool m_tried = false;
    bool m_started = false;
    std::optional<FontSizes> m_sizes;
};

bool MeasureWithFont(const std::string& text, int fontSize, int wrapWidth, TextExtent& out)
{
    static Fonts fonts;
    if (text.empty())
    {
        out = {};
        return true;
    }
    TTF_Font* font = fonts.At(fontSize);
    if (!font)
        return false;
    if (wrapWidth <= 0)
    {
        // One line: its size without drawing it (the same box the renderer's surface gets).
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
            return false;
        out = {static_cast<float>(w), static_cast<float>(h)};
        return true;
    }
    // The renderer's own wrapping decides the lines, so the text is laid out as it is drawn.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!surface)
        return false;
    out = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return true;
}

} // namespace

void FontTextMeasure::Install()
{
    TextMeasure::Install(&MeasureWithFont);
}

} // namespace engine::sdl
