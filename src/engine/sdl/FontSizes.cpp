/*
 * Opens faces of one font file on demand and owns them in a map keyed by pixel size, so repeated
 * requests share a handle.
 */
#include "engine/sdl/FontSizes.h"

#include "engine/Log.h"

#include <SDL_ttf.h>

namespace engine::sdl
{

FontSizes::FontSizes(FontFile font) : m_font(std::move(font)) {}

// Has to run before SDL_ttf shuts down, since the faces belong to it.
FontSizes::~FontSizes()
{
    for (auto& [size, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
}

TTF_Font* FontSizes::At(int pixelSize)
{
    auto it = m_fonts.find(pixelSize);
    if (it != m_fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontIndex(m_font.path.c_str(), pixelSize, m_font.index);
    if (!font)
        Log::Error("cannot open font {} (face {}) at size {}: {}", m_font.path, m_font.index, pixelSize,
                   TTF_GetError());
    // Null is stored too, so the lookup above answers later calls without reopening the file.
    m_fonts.emplace(pixelSize, font);
    return font;
}

std::vector<int> FontSizes::Sizes() const
{
    std::vector<int> sizes;
    for (const auto& [size, font] : m_fonts)
        sizes.push_back(size);
    return sizes;
}

} // namespace engine::sdl
