#pragma once
// The design-size canvas the draw benchmarks draw into: SDL's software renderer on a surface of the
// given pixel format, and the Chinese font the game uses. Open answers false with the reason when no font
// or no SDL is to be had (a missing font is the machine's lack, marked so for bench/check); whatever was
// opened is closed in reverse order when the canvas goes.

#include "engine/RectTransform.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <optional>
#include <string>

class SoftwareCanvas
{
public:
    explicit SoftwareCanvas(Uint32 format) : m_format(format) {}
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    ~SoftwareCanvas()
    {
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_surface)
            SDL_FreeSurface(m_surface);
        if (m_acquired)
            engine::sdl::SdlLibraries::Release();
    }

    bool Open(std::string& why)
    {
        m_font = engine::sdl::FontLocator::FindChineseFont(&why);
        if (!m_font)
        {
            why = "unavailable here: " + why;
            return false;
        }
        m_acquired = engine::sdl::SdlLibraries::Acquire(&why);
        if (!m_acquired)
            return false;
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, m_format);
        // Sprites scale as in the window, which asks SDL for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (!m_renderer)
            why = "no software renderer";
        return m_renderer != nullptr;
    }

    SDL_Renderer* Renderer() const { return m_renderer; }
    const engine::sdl::FontFile& Font() const { return *m_font; }
    static int Width() { return static_cast<int>(engine::CANVAS_WIDTH); }
    static int Height() { return static_cast<int>(engine::CANVAS_HEIGHT); }

private:
    Uint32 m_format;
    std::optional<engine::sdl::FontFile> m_font;
    bool m_acquired = false;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};
