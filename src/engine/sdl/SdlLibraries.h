#pragma once
// SDL_ttf and SDL_image stay initialised while any user holds a reference; the first Acquire starts
// them, the last Release stops them. Drawing needs no video subsystem: screenshots work with no display.

#include <string>

namespace engine::sdl
{

class SdlLibraries
{
public:
    // False with `error` filled when a library cannot start.
    static bool Acquire(std::string* error = nullptr);
    static void Release();
};

} // namespace engine::sdl
