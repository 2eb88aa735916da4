#pragma once
// Finds, through fontconfig, a font that has Chinese glyphs (the texts are in Simplified and
// Traditional Chinese as well as English). Prefers "Noto Sans CJK SC"; any font covering Chinese will
// do. The answer is looked up once per process.

#include <optional>
#include <string>

namespace engine::sdl
{

struct FontFile
{
    std::string path;
    int index = 0; // face within a collection (.ttc)
    std::string family;
};

class FontLocator
{
public:
    static constexpr const char* PREFERRED_FAMILY = "Noto Sans CJK SC";
    static constexpr const char* FONT_PACKAGE = "fonts-noto-cjk";

    // Nothing when no installed font covers Chinese; `error` then says which package to install.
    static std::optional<FontFile> FindChineseFont(std::string* error = nullptr);
};

} // namespace engine::sdl
