#include "engine/sdl/GpuDevices.h"

#include <string>
#include <system_error>
#include <unistd.h>

namespace engine::sdl
{

namespace
{

bool Usable(const std::filesystem::path& device)
{
    return ::access(device.c_str(), R_OK | W_OK) == 0;
}

bool AnyStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix) && Usable(it->path()))
            return true;
    return false;
}

} // namespace

bool GpuDevices::AnyUsable(const std::filesystem::path& devices)
{
#ifdef __EMSCRIPTEN__
    // In a page the software renderer draws only what changed and hands the page a picture; WebGL
    // would redraw the whole screen every frame, which costs a browser without a GPU a core and more.
    (void)devices;
    return false;
#endif
    return AnyStartingWith(devices / "dri", "renderD") || AnyStartingWith(devices, "nvidia");
}

} // namespace engine::sdl
