#pragma once
// The frame loop of the browser build. A page must not block, so frames run from the browser's
// animation frames (requestAnimationFrame) at most at the target frame rate, with measured delta times
// as the window loop has them. After a frame that wrote the save the page is asked to copy the data
// directory to the browser's storage; a hidden page pauses the application as a minimised window does
// (the save is written, and the time away counts as offline time on return). Run never returns: a
// quit stops the frames and hands over to `onQuit` (the program's end of the run), then the page copies
// the save to the storage and loads again when `onQuit` asks for it, or says the game is closed.

#include "engine/sdl/SdlWindowBackend.h"

#include <functional>
#include <memory>

namespace engine::sdl
{

class BrowserLoop
{
public:
    [[noreturn]] static void Run(std::unique_ptr<SdlWindowBackend> window, std::function<bool()> onQuit);
};

} // namespace engine::sdl
