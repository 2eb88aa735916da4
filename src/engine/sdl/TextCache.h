#pragma once
// Rendered texts as textures of one renderer, cached by (text, pixel size, colour, wrap width,
// alignment), so a frame that shows the same texts as the last renders none. Entries not drawn for a
// while are dropped (EndFrame), so a counter that changes every second does not fill the memory.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/Label.h"
#include "engine/sdl/FontLocator.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl
{

class TextCache
{
public:
    // Frames an unused text is kept.
    static constexpr std::int64_t KEEP_FRAMES = 300;

    struct Text
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontFile font);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for the text; null for an empty text or when the font cannot render it (logged once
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

private:
    struct Entry
    {
        Text text;
        std::int64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* m_renderer;
    FontFile m_font;
    std::map<int, TTF_Font*> m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    std::int64_t m_frame = 0;
    int m_renders = 0;
};

} // namespace engine::sdl
