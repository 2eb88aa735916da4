#pragma once
// What the frame loop needs from a window: input, drawing and presenting. Headless runs have none.

namespace engine
{

class IBackend
{
public:
    virtual ~IBackend() = default;
    // Turns pending window events into clicks and text input on the object tree; a close asks
    // Application::RequestQuit, a minimise / restore calls Application::NotifyPause.
    virtual void PollEvents() = 0;
    // Draws the active scene, then the persistent objects, into the back buffer.
    virtual void Draw() = 0;
    // Shows the back buffer.
    virtual void Present() = 0;
};

} // namespace engine
