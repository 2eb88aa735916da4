/*
 * Draws the active scene offscreen and writes it out as a PNG. Save first finds the font, then
 * acquires the SDL libraries, draws into a surface, encodes the PNG in memory and only then opens
 * the file, so a failure while drawing or encoding leaves an existing file of that name untouched.
 * Each failure is logged and handed to the caller as the same text.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/Log.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::sdl
{

namespace
{

// SDL_image writes through an SDL_RWops; this one appends to a byte vector, so the whole PNG exists
// before any of it reaches the file.
bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>& out)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    // A size of -1 tells SDL that the length is unknown.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Whatever offset is asked for, the position reported is the end of the vector, because bytes
    // are only ever appended.
    rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t
    {
        auto* bytes = static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        // SDL expects the number of objects written, not of bytes: 10 objects of 4 bytes append 40
        // bytes and return 10.
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int
    {
        SDL_FreeRW(ops);
        return 0;
    };
    // The final 1 makes SDL_image close the stream itself, which runs the close callback above and
    // frees rw, so it must not be freed again here.
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

// Every byte written and the file closed without an error (a full disk shows at the flush or the close).
// Nothing half-written is left behind in a regular file.
bool WriteWhole(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
                std::string& error)
{
    std::error_code ec;
    const std::filesystem::path parent = file.parent_path();
    // A bare file name has an empty parent and goes to the current directory. Passing ec keeps the
    // check from throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
    {
        error = "there is no folder " + parent.string();
        return false;
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
    {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        return false;
    }
    bool ok = true;
    int why = 0;
    // The argument is evaluated on every call, so the flush and the close still run after a failed
    // write and the handle is not leaked. Only the first failure's errno is kept.
    auto step = [&](bool done)
    {
        if (!done && ok)
        {
            ok = false;
            why = errno;
        }
    };
    step(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    step(std::fflush(out) == 0);
    step(std::fclose(out) == 0);
    if (ok)
        return true;
    error = std::string("cannot write the whole file: ") + std::strerror(why);
    if (std::filesystem::is_regular_file(file, ec))
        std::filesystem::remove(file, ec);
    return false;
}

} // namespace

bool Screenshot::Save(const std::filesystem::path& file, std::string* error, int scale)
{
    std::string why;
    auto fail = [&](const std::string& message)
    {
        // The message may be a reference to why itself; the right-hand side is built in full
        // before the assignment replaces it.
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

    // From here on no path returns early, so the surface is freed and the Acquire above is matched
    // by one Release.
    bool ok = false;
    // With a 720 x 1280 canvas, scale 2 gives 1440 x 2560; 0 is raised to 1 and 9 lowered to 4.
    scale = std::clamp(scale, 1, MAX_SCALE);
    const int w = static_cast<int>(CANVAS_WIDTH) * scale;
    const int h = static_cast<int>(CANVAS_HEIGHT) * scale;
    // Drawn in the PNG's own byte order, so nothing is converted on the way to the file.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        fail(std::string("no surface: ") + SDL_GetError());
    else
    {
        {
            // The inner block destroys the renderer before the surface it draws into is freed and
            // the libraries are released.
            TreeRenderer tree(surface, *font);
            tree.Draw(Letterbox(w, h));
        }
        std::vector<unsigned char> png;
        std::string writeError;
        if (!EncodePng(surface, png))
            fail(std::string("cannot encode the picture: ") + IMG_GetError());
        else if (!WriteWhole(file, png, writeError))
            fail(writeError);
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
