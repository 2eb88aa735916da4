#include "engine/sdl/FontLocator.h"

// The browser build has no fontconfig: BrowserFont.cpp answers there.
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>

namespace engine::sdl
{

namespace
{

// 中 and 國: one Simplified-and-Traditional character and one Traditional-only.
bool CoversChinese(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return false;
    return FcCharSetHasChar(charset, 0x4E2D) && FcCharSetHasChar(charset, 0x570B);
}

std::optional<FontFile> Describe(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    FontFile result;
    result.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
        result.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        result.family = reinterpret_cast<const char*>(family);
    return result;
}

std::optional<FontFile> Search()
{
    if (!FcInit())
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontLocator::PREFERRED_FAMILY));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FontFile> found;
    FcResult result = FcResultNoMatch;
    // The sorted list starts with the best match for the family and language; take the first that
    // really has the glyphs (a plain Latin font may come first on a machine without CJK fonts).
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result))
    {
        for (int i = 0; i < set->nfont && !found; ++i)
            if (CoversChinese(set->fonts[i]))
                found = Describe(set->fonts[i]);
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    // Nothing else uses fontconfig: give back its configuration (otherwise reported as a leak).
    FcFini();
    return found;
}

} // namespace

std::optional<FontFile> FontLocator::FindChineseFont(std::string* error)
{
    static const std::optional<FontFile> found = Search();
    if (!found && error)
        *error =
            std::string("no font with Chinese glyphs found through fontconfig; install the Debian package ") +
            FONT_PACKAGE + " (apt-get install " + FONT_PACKAGE + ")";
    return found;
}

} // namespace engine::sdl
#endif
