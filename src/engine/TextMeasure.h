#pragma once
// How big a label's text comes out, in canvas units, for the screens that fit a text to its box. The
// window backend installs a measurer that lays the text out with the font it draws with (headless runs
// too, as they draw screenshots with it), so a test sees the lines a player sees. Without one (a build
// without the backend) a rough estimate stands in: CJK characters a full font size wide, the rest 0.6.

#include <functional>
#include <string>

namespace engine
{

struct TextExtent
{
    float width = 0.0f;
    float height = 0.0f;
};

class TextMeasure
{
public:
    // `wrapWidth` 0 keeps one line. False when the text cannot be laid out (no font).
    using Measurer =
        std::function<bool(const std::string& text, int fontSize, int wrapWidth, TextExtent& out)>;

    static void Install(Measurer measurer);
    static bool Installed();
    // The extent of `text` at `fontSize`, wrapped at `wrapWidth` (0: one line).
    static TextExtent Measure(const std::string& text, int fontSize, int wrapWidth = 0);
    // The estimate used when no measurer is installed or it fails.
    static TextExtent Estimate(const std::string& text, int fontSize, int wrapWidth = 0);
};

} // namespace engine
