#pragma once
// The frame loop of the browser build. A page must not block, so frames run from the browser's
// animation frames (requestAnimationFrame) at most at the target frame rate, with measured delta times
// as the window loop has them. After a frame that wrote the save the page is asked to copy the data
// directory to the browser's storage; a hidden page pauses the application as a minimised window does
// (the save is written, and the time away counts as offline time on return). Run never returns: the
// page runs until it is closed.

#include "engine/sdl/SdlWindowBackend.h"

#include <memory>

namespace engine::sdl
{

class BrowserLoop
{
public:
    [[noreturn]] static void Run(std::unique_ptr<SdlWindowBackend> window);
};

} // namespace engine::sdl
