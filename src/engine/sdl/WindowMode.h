#pragma once
// Playing in the window, for the program: opens the window, puts the SDL audio in place of the silent
// one, runs frames at the target frame rate until the application is asked to quit (closing the
// window, a script's end), then closes everything. No SDL types leak to the caller.

#include "engine/sdl/SdlWindowBackend.h"

#include <string>

namespace engine::sdl
{

class WindowMode
{
public:
    // False, with `error` saying what is missing (display, renderer, font package), when no window
    // could be opened; nothing ran then. Does not send the quit notification.
    static bool Run(const WindowOptions& options, std::string* error);
};

} // namespace engine::sdl
