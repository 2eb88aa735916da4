#include "engine/sdl/FontTextMeasure.h"

#include "engine/Log.h"
#include "engine/TextMeasure.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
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
        for (auto& [size, font] : m_fonts)
            if (font)
                TTF_CloseFont(font);
        if (m_started)
            SdlLibraries::Release();
    }

    TTF_Font* At(int pixelSize)
    {
        if (!Start())
            return nullptr;
        auto it = m_fonts.find(pixelSize);
        if (it != m_fonts.end())
            return it->second;
        TTF_Font* font = TTF_OpenFontIndex(m_file->path.c_str(), pixelSize, m_file->index);
        if (!font)
            Log::Error("cannot open font {} (face {}) at size {} to measure texts: {}", m_file->path,
                       m_file->index, pixelSize, TTF_GetError());
        m_fonts.emplace(pixelSize, font);
        return font;
    }

private:
    bool Start()
    {
        if (m_tried)
            return m_started;
        m_tried = true;
        std::string why;
        m_file = FontLocator::FindChineseFont(&why);
        if (m_file && SdlLibraries::Acquire(&why))
            m_started = true;
        else
            Log::Warning("texts are measured by estimate: {}", why);
        return m_started;
    }

    bool m_tried = false;
    bool m_started = false;
    std::optional<FontFile> m_file;
    std::map<int, TTF_Font*> m_fonts;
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
    // The renderer's own wrapping decides the lines, so the text is laid out as it is drawn.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                          static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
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
