#pragma once
// What the game may ask of the window it runs in. Headless runs have none (NullWindowControl).

namespace engine
{

class IWindowControl
{
public:
    virtual ~IWindowControl() = default;
    // Full screen on the window's display at the desktop's own resolution, or back to the window's own
    // size and place.
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
    // The window's size as a share of its display's height (WindowPlacement::Share), centred there; in
    // full screen it is kept for when the window leaves it.
    virtual void SetSizeShare(int percent) = 0;
};

} // namespace engine
