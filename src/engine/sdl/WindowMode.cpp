/*
 * Opens the window, installs it and the audio as the engine's shared services, runs the engine
 * until it stops, then undoes all of it. The engine and WindowControl are given plain pointers to
 * the window, so both are cleared before it is destroyed.
 */
#include "engine/sdl/WindowMode.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WindowControl.h"
#include "engine/sdl/BrowserLoop.h"
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

namespace engine::sdl
{

bool WindowMode::Run(const WindowOptions& options, std::string* error)
{
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        return false;
    Audio::Set(std::make_shared<SdlAudio>());
    WindowControl::Set(window.get());
    Engine::SetBackend(window.get());
#ifdef __EMSCRIPTEN__
    // Ownership moves to the browser loop here, so `window` is empty from this point.
    BrowserLoop::Run(std::move(window), options.onBrowserQuit); // the page's frames; never returns
#endif
    const std::int64_t frames = Engine::RunRealTime();
    Engine::SetBackend(nullptr);
    // Needs the window still open, as do the frame counts logged below.
    window->RememberPlacement();
    WindowControl::Set(nullptr);
    Log::Info("window closed; {} of {} frames drawn, {} of them in part (the rest showed nothing new)",
              window->DrawnFrames(), frames, window->PartFrames());
    Audio::Set(nullptr);
    window.reset();
    SDL_Quit(); // also ends SDL's session-bus connection, which the subsystems leave open
    return true;
}

} // namespace engine::sdl
