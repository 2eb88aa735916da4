#pragma once
// One font file opened at each pixel size asked for, kept open until destroyed (SDL_ttf opens a face
// per size). A size that cannot be opened is logged once and stays null.

#include "engine/sdl/FontLocator.h"

#include <map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl
{

class FontSizes
{
public:
    explicit FontSizes(FontFile font);
    ~FontSizes();
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    TTF_Font* At(int pixelSize);
    // The pixel sizes opened so far, smallest first.
    std::vector<int> Sizes() const;

private:
    FontFile m_font;
    std::map<int, TTF_Font*> m_fonts;
};

} // namespace engine::sdl
