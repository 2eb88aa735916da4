#pragma once
// Screenshots of the current screen at the 720 x 1280 design size, drawn with SDL's software renderer
// into an offscreen surface and written as PNG. Needs no display and no window, so it works headless.

#include <filesystem>
#include <string>

namespace engine::sdl
{

class Screenshot
{
public:
    // Draws the active scene and the persistent objects and writes `file` (its folder is created).
    // False, with `error` saying why (no font, cannot write), when no file was written.
    static bool Save(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace engine::sdl
