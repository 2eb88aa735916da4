#pragma once
// The game window: a resizable window showing the 720 x 1280 design canvas letterboxed, the tree drawn
// by a TreeRenderer, mouse presses and wheel turned into taps and scrolling (through the letterbox),
// keyboard and input-method text sent to the focused input field. Closing the window asks the
// application to quit; minimising it pauses the application and restoring it resumes. It opens where it
// was left (kept on a display that exists now) and is the game's window control (full screen).
//
//   std::string error;
//   auto window = engine::sdl::SdlWindowBackend::Create({}, &error);
//   if (!window) { /* print error, exit 1 */ }
//   engine::Engine::SetBackend(window.get());
//   engine::Engine::RunRealTime();              // paced at the target frame rate
//   engine::Engine::SetBackend(nullptr);

#include "engine/IBackend.h"
#include "engine/IWindowControl.h"
#include "engine/WindowPlacement.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/TreeRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::sdl
{

struct WindowOptions
{
    // With no remembered place the window opens at this share of its display's height (the canvas's
    // aspect, centred); width and height only when no display is known.
    int sizeShare = 90;
    int width = 450;
    int height = 800;
    // Where the window was left (its frame's corner, its inside's size, as onPlacementChanged gave it);
    // it opens there (moved onto a display that exists now), or centred.
    std::optional<WindowPlacement::Rect> placement;
    bool fullScreen = false;
    // The window's own place and size each time they change while it is a plain window (full screen,
    // maximised and minimised are not places to come back to).
    std::function<void(const WindowPlacement::Rect&)> onPlacementChanged;
    // The browser build's frames never return to the program: a quit ends the run here instead, after
    // the last frame. True asks the page to load again (the game starts again, as after an import).
    std::function<bool()> onBrowserQuit;
    bool software = false; // force the software renderer (no GPU)
    std::string title = "Tenfold";
};

class SdlWindowBackend : public IBackend, public IWindowControl
{
public:
    // Null with `error` set when SDL video, the renderer or a font with Chinese glyphs is missing.
    static std::unique_ptr<SdlWindowBackend> Create(const WindowOptions& options, std::string* error);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    void PollEvents() override;
    // Draws only what changed since the last picture (TreeRenderer::Inventory): nothing when nothing
    // did, the part around what changed or came or went on the software path (a running bar costs its
    // own pixels), the whole window when the window needs it again (shown, resized).
    void Draw() override;
    void Present() override;
    void SetFullScreen(bool on) override;
    bool IsFullScreen() const override;
    void SetSizeShare(int percent) override;
    // Reports the window's place and size to onPlacementChanged when they changed (the program calls it
    // once more as the window closes).
    void RememberPlacement();
    // The usable areas of the displays connected now, the primary first.
    static std::vector<WindowPlacement::Rect> Displays();
    // Frames drawn since the window opened, in whole and in part.
    std::int64_t DrawnFrames() const { return m_drawnFrames; }
    std::int64_t PartFrames() const { return m_partFrames; }
    // The name of the renderer in use ("software", "opengl", ...).
    std::string RendererName() const;

    // Handles one event as PollEvents does (tests push synthetic events through this).
    void HandleEvent(const SDL_Event& event);
    const Letterbox& Box() const { return m_box; }
    TreeRenderer& Renderer() { return *m_tree; }
    SDL_Window* Window() const { return m_window; }
    bool Minimised() const { return m_minimised; }

private:
    SdlWindowBackend() = default;
    void UpdateLetterbox();
    // Window points (mouse events) to canvas units, through the renderer's pixel size.
    Vec2 ToCanvas(int x, int y) const;
    void SyncTextInput();
    // The window's place as a new window is put (its frame's corner) and its size (the inside's).
    WindowPlacement::Rect OwnPlace() const;

public:
    // Half the canvas: below it the smallest texts (15 canvas units) fall under 8 pixels and the bottom
    // bar's labels run together.
    static constexpr int MIN_WIDTH = 360;
    static constexpr int MIN_HEIGHT = 640;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<TreeRenderer> m_tree;
    Letterbox m_box;
    float m_pointScale = 1.0f; // renderer pixels per window point (HiDPI)
    Vec2 m_lastPointer;
    bool m_minimised = false;
    std::function<void(const WindowPlacement::Rect&)> m_onPlacementChanged;
    std::optional<WindowPlacement::Rect> m_placement; // as last reported
    WindowPlacement::Rect m_windowed;                 // the place full screen goes back to
    bool m_windowedIsFrame = false;                   // by its frame's corner (as opened), not the inside's
    bool m_textInput = false;
    bool m_libraries = false;
    bool m_redrawNeeded = true; // the window lost or never had its picture
    bool m_drewThisFrame = false;
    bool m_drewPart = false;
    SDL_Rect m_part{};
    std::vector<TreeRenderer::Drawn> m_shown; // what the picture on screen shows
    std::vector<TreeRenderer::Drawn> m_next;
    std::int64_t m_drawnFrames = 0;
    std::int64_t m_partFrames = 0;
};

} // namespace engine::sdl
