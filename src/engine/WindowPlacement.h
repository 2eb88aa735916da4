#pragma once
// Where a window goes on the displays there are now: a remembered place can lie on a monitor that has
// since been unplugged, or be larger than the display left. Screen points throughout, as the window
// system gives them; the areas are the displays' usable parts (without panels and docks).

#include <optional>
#include <vector>

namespace engine
{

class WindowPlacement
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    // `wanted` moved (and shrunk, never below the minimum) so that the whole of it lies on the display it
    // overlaps most; on the first display, centred, when it overlaps none. Null `wanted`: `fallback`'s
    // size centred on the first display. No display at all: `wanted` (or `fallback`) as it is.
    static Rect Fit(const std::optional<Rect>& wanted, const Rect& fallback,
                    const std::vector<Rect>& displays, int minWidth, int minHeight);

    // A window of the aspect aspectWidth : aspectHeight whose height is `percent` of the display's
    // (narrower displays: its width, the whole width at most), never below the minimum, centred on the
    // display. The first window opens so, and the window size setting asks for it.
    static Rect Share(const Rect& display, int percent, int aspectWidth, int aspectHeight, int minWidth,
                      int minHeight);
};

} // namespace engine
