// The window's size as a share of its display: most of the height on a first start (a 1280 x 1024
// screen no longer opens 450 x 800 with 9-pixel labels), the canvas's aspect, never wider than the
// display nor below the minimum, centred.

#include "engine/WindowPlacement.h"

#include <gtest/gtest.h>

using engine::WindowPlacement;

TEST(WindowShareTest, ShareOfTheDisplayInTheCanvasAspect)
{
    using Rect = WindowPlacement::Rect;
    struct Case
    {
        const char* what;
        Rect display;
        int percent;
        Rect placed;
    };
    const Case cases[] = {
        {"1280 x 1024 at 90 %", {0, 0, 1280, 1024}, 90, {381, 51, 518, 921}},
        {"full height", {0, 0, 1920, 1040}, 100, {667, 0, 585, 1040}},
        {"a second display to the right", {1920, 0, 1280, 1024}, 70, {2359, 154, 402, 716}},
        {"a wide but low display, below the minimum", {0, 0, 1920, 600}, 50, {780, -20, 360, 640}},
        {"a narrow display takes its whole width", {0, 0, 400, 1200}, 100, {0, 244, 400, 711}},
        {"a share past 100 counts as 100", {0, 0, 1280, 1024}, 250, {352, 0, 576, 1024}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Rect placed = WindowPlacement::Share(c.display, c.percent, 720, 1280, 360, 640);
        EXPECT_EQ(placed, c.placed) << placed.x << ", " << placed.y << ", " << placed.width << " x "
                                    << placed.height;
    }
}
