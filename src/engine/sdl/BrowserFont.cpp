#include "engine/sdl/FontLocator.h"

// The page packs its own font (the CJK font cut down to the characters the texts use) at a fixed place
// of its file system; the browser has no fontconfig.
#ifdef __EMSCRIPTEN__
#include <filesystem>

namespace engine::sdl
{

std::optional<FontFile> FontLocator::FindChineseFont(std::string* error)
{
    static constexpr const char* PACKED_FONT = "/fonts/tenfold-cjk.otf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PACKED_FONT, ec))
    {
        if (error)
            *error = std::string("the page's font ") + PACKED_FONT + " is missing";
        return std::nullopt;
    }
    return FontFile{PACKED_FONT, 0, PREFERRED_FAMILY};
}

} // namespace engine::sdl
#endif
