#include "engine/sdl/WindowMode.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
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
    Engine::SetBackend(window.get());
    Engine::RunRealTime();
    Engine::SetBackend(nullptr);
    Audio::Set(nullptr);
    window.reset();
    SDL_Quit(); // also ends SDL's session-bus connection, which the subsystems leave open
    return true;
}

} // namespace engine::sdl
