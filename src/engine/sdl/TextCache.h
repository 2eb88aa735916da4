#pragma once
// Rendered texts, cached by (text, pixel size, colour, wrap width, alignment), so a frame that shows the
// same texts as the last renders none: as textures of one renderer, or, with no renderer, as surfaces in
// one pixel format for the software path. Entries not drawn for a while are dropped (EndFrame), so a
// counter that changes every second does not fill the memory.

#include "engine/Color.h"
#include "engine/Label.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/FontSizes.h"
#include "engine/sdl/PixelRuns.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl
{

class TextCache
{
public:
    // Frames an unused text is kept.
    static constexpr std::int64_t KEEP_FRAMES = 300;

    struct Text
    {
        SDL_Texture* texture = nullptr; // with a renderer
        SDL_Surface* surface = nullptr; // without one
        PixelRuns runs;                 // of the surface
        int width = 0;
        int height = 0;
        bool Empty() const { return !texture && !surface; }
    };

    // Textures of `renderer`; with a null renderer, surfaces in `surfaceFormat`.
    TextCache(SDL_Renderer* renderer, FontFile font, std::uint32_t surfaceFormat = 0);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered text; null for an empty text or when the font cannot render it (logged once
    // per font size). `wrapWidth` 0 keeps one line.
    const Text* Get(const std::string& text, int pixelSize, Color color, int wrapWidth = 0,
                    HorizontalAlign align = HorizontalAlign::Left);
    // Height of a line at that size (for carets and empty fields).
    int LineHeight(int pixelSize);

    // Drops the entries not used during the last KEEP_FRAMES frames.
    void EndFrame();
    // How many texts were rendered since creation (tests: a still frame adds none).
    int RenderCount() const { return m_renders; }
    std::size_t Size() const { return m_entries.size(); }
    // The pixel sizes the font was opened at, smallest first.
    std::vector<int> PixelSizes() const;

private:
    struct Entry
    {
        Text text;
        std::int64_t lastUsed = 0;
    };
    static void Free(Text& text);

    SDL_Renderer* m_renderer;
    std::uint32_t m_surfaceFormat;
    FontSizes m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    std::int64_t m_frame = 0;
    int m_renders = 0;
};

} // namespace engine::sdl
