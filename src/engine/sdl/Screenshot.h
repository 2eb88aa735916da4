#pragma once
// Screenshots of the current screen at the 720 x 1280 design size (or a whole multiple of it, as a
// high-DPI display shows it: texts rasterised at that size), drawn with SDL's software renderer into an
// offscreen surface and written as PNG. Needs no display and no window, so it works headless.

#include <filesystem>
#include <string>

namespace engine::sdl
{

class Screenshot
{
public:
    // Draws the active scene and the persistent objects and writes `file`, whose folder must exist.
    // False, with `error` saying why (no font, no folder, cannot write it whole), when no complete file
    // was written; a partly written regular file is removed.
    static bool Save(const std::filesystem::path& file, std::string* error = nullptr, int scale = 1);
    static constexpr int MAX_SCALE = 4;
};

} // namespace engine::sdl
