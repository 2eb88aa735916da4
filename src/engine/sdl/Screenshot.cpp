#include "engine/sdl/Screenshot.h"

#include "engine/Log.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl
{

bool Screenshot::Save(const std::filesystem::path& file, std::string* error)
{
    std::string why;
    auto fail = [&](const std::string& message)
    {
        why = "screenshot " + file.string() + ": " + message;
        Log::Error(std::string_view(why));
        if (error)
            *error = why;
        return false;
    };
    std::optional<FontFile> font = FontLocator::FindChineseFont(&why);
    if (!font)
        return fail(why);
    if (!SdlLibraries::Acquire(&why))
        return fail(why);

    bool ok = false;
    const int w = static_cast<int>(CANVAS_WIDTH);
    const int h = static_cast<int>(CANVAS_HEIGHT);
    // Drawn in the PNG's own byte order, so nothing is converted on the way to the file.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        fail(std::string("no surface: ") + SDL_GetError());
    else
    {
        {
            TreeRenderer tree(surface, *font);
            tree.Draw(Letterbox(w, h));
        }
        std::error_code ec;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ec);
        if (IMG_SavePNG(surface, file.string().c_str()) != 0)
            fail(std::string("cannot write the file: ") + IMG_GetError());
        else
        {
            ok = true;
            Log::Info("screenshot written to {}", file.string());
        }
    }
    if (surface)
        SDL_FreeSurface(surface);
    SdlLibraries::Release();
    return ok;
}

} // namespace engine::sdl
