#pragma once
// The text measurer of the window backend: lays a text out with the font and the wrapping the
// renderer draws it with (SDL_ttf), at one pixel per canvas unit. Installed for windowed and headless
// runs alike, so the screens fit their texts the same way in both.

namespace engine::sdl
{

class FontTextMeasure
{
public:
    // Installs it as engine::TextMeasure's measurer. The font is looked up on the first measure; with
    // none, or when SDL_ttf cannot start, the engine's estimate stands in (logged once).
    static void Install();
};

} // namespace engine::sdl
