// Whether the window may try OpenGL, read from a folder of device files laid out like /dev.

#include "engine/sdl/GpuDevices.h"

#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using engine::sdl::GpuDevices;

namespace
{

void Touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).put('\0');
}

} // namespace

// Only a render node or an NVIDIA device counts: a display node alone (card0), other devices or no dri
// folder at all leave the CPU as the only thing that could draw OpenGL.
TEST(GpuDevicesTest, ARenderNodeOrAnNvidiaDeviceMeansAGpuMayDraw)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> files;
        bool usable;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"a display node only", {"dri/card0"}, false},
        {"other devices", {"null", "tty0", "dri/by-path/x"}, false},
        {"a render node", {"dri/card0", "dri/renderD128"}, true},
        {"NVIDIA's own device", {"nvidia0", "nvidiactl"}, true},
    };
    for (const Case& c : cases)
    {
        TempFolder devices;
        for (const char* file : c.files)
            Touch(devices.Path() / file);
        EXPECT_EQ(GpuDevices::AnyUsable(devices.Path()), c.usable) << c.what;
    }
}

// A render node this user may not open (not in the render group) is no way to the GPU.
TEST(GpuDevicesTest, ARenderNodeThisUserCannotOpenDoesNotCount)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens every file";
    TempFolder devices;
    Touch(devices.Path() / "dri" / "renderD128");
    std::filesystem::permissions(devices.Path() / "dri" / "renderD128", std::filesystem::perms::none);
    EXPECT_FALSE(GpuDevices::AnyUsable(devices.Path()));
}
