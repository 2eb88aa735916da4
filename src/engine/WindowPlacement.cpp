/*
 * Works out where a window goes on the desktop. Fit brings a wanted or fallback rectangle onto one
 * of the given displays, and Share sizes a window as a percentage of a display at a fixed aspect
 * ratio and centres it. Overlap and Inside add in 64 bits, so extreme coordinates do not overflow
 * an int.
 */
#include "engine/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace engine
{

namespace
{

// The shared area, 0 when the rectangles only touch. Both sides are tested because two negative
// ones would multiply to a positive area.
std::int64_t Overlap(const WindowPlacement::Rect& a, const WindowPlacement::Rect& b)
{
    const std::int64_t w =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) - std::max(a.x, b.x);
    const std::int64_t h =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
        std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Keeps [start, start + length) inside [from, from + room); a length larger than the room starts at it.
int Inside(int start, int length, int from, int room)
{
    // With room 0..1920 and length 800 the last start is 1120, so 1500 becomes 1120. With length
    // 2000 it is -80, and the outer max brings the start back to 0.
    const std::int64_t last = std::int64_t{from} + room - length;
    return static_cast<int>(std::max<std::int64_t>(from, std::min<std::int64_t>(start, last)));
}

} // namespace

WindowPlacement::Rect WindowPlacement::Fit(const std::optional<Rect>& wanted, const Rect& fallback,
                                           const std::vector<Rect>& displays, int minWidth, int minHeight)
{
    Rect rect = wanted.value_or(fallback);
    if (displays.empty())
        return rect;
    const Rect* display = &displays.front();
    // Stays 0 for the fallback and for a wanted rectangle that lies on no display; both then use
    // the first display. On equal overlap the earlier display is kept.
    std::int64_t best = 0;
    if (wanted)
        for (const Rect& d : displays)
            if (const std::int64_t area = Overlap(rect, d); area > best)
            {
                best = area;
                display = &d;
            }
    // A display smaller than the window's minimum still gets the minimum (its corner shows).
    rect.width = std::clamp(rect.width, minWidth, std::max(minWidth, display->width));
    // The upper bound is raised to the minimum because std::clamp needs its bounds in order.
    rect.height = std::clamp(rect.height, minHeight, std::max(minHeight, display->height));
    // Only the size is kept here and the position is replaced: 1280 wide on a display 1920 wide at
    // x = 0 gives x = 320.
    if (best == 0)
    {
        rect.x = display->x + (display->width - rect.width) / 2;
        rect.y = display->y + (display->height - rect.height) / 2;
    }
    rect.x = Inside(rect.x, rect.width, display->x, display->width);
    rect.y = Inside(rect.y, rect.height, display->y, display->height);
    return rect;
}

WindowPlacement::Rect WindowPlacement::Share(const Rect& display, int percent, int aspectWidth,
                                             int aspectHeight, int minWidth, int minHeight)
{
    // The aspect values are divisors and must not be 0. On 1920 x 1080 at 80 percent and 16:9 the
    // height is 864 and the width 1536.
    std::int64_t height = std::int64_t{display.height} * std::clamp(percent, 1, 100) / 100;
    std::int64_t width = height * aspectWidth / aspectHeight;
    if (width > display.width)
    {
        width = display.width;
        height = width * aspectHeight / aspectWidth;
    }
    Rect rect;
    // The minimums come last, so they win over the aspect ratio and the display's size.
    rect.width = static_cast<int>(std::max<std::int64_t>(width, minWidth));
    rect.height = static_cast<int>(std::max<std::int64_t>(height, minHeight));
    rect.x = display.x + (display.width - rect.width) / 2;
    rect.y = display.y + (display.height - rect.height) / 2;
    return rect;
}

} // namespace engine
