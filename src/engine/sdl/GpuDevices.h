#pragma once
// Whether a graphics card can draw OpenGL for this process. A GPU draws only through a kernel device this
// user may open: a DRM render node (/dev/dri/renderD*) or, for NVIDIA's own driver, /dev/nvidia*. With
// none of them, every OpenGL there is is drawn on the CPU (llvmpipe), which the window rejects for its
// own software renderer, so the window does not load OpenGL at all: its driver and the compiler behind it
// would stay in memory for nothing. A device that is there proves no more than a chance of a GPU (a
// virtual display on a machine with a card still draws on the CPU); the window then tries OpenGL.

#include <filesystem>

namespace engine::sdl
{

class GpuDevices
{
public:
    // `devices`: the folder of the device files, "/dev" outside tests.
    static bool AnyUsable(const std::filesystem::path& devices = "/dev");
};

} // namespace engine::sdl
