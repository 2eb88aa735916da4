/*
 * Counts the users of SDL_ttf and SDL_image, so that nested or overlapping users share one start
 * and one stop.
 */
#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl
{

namespace
{
int g_users = 0;
}

bool SdlLibraries::Acquire(std::string* error)
{
    if (g_users > 0)
    {
        ++g_users;
        return true;
    }
    if (TTF_Init() != 0)
    {
        if (error)
            *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    {
        if (error)
            *error = std::string("SDL_image cannot read PNG files: ") + IMG_GetError();
        // The count is still 0 here, so SDL_ttf is stopped again and a later Acquire starts
        // afresh.
        TTF_Quit();
        return false;
    }
    ++g_users;
    return true;
}

void SdlLibraries::Release()
{
    if (g_users == 0 || --g_users > 0)
        return;
    IMG_Quit();
    TTF_Quit();
}

} // namespace engine::sdl
