/*
 * Works out how large a text comes out when laid out at a font size and wrap width. Measure asks
 * the one process-wide measurer held in g_measurer and turns to Estimate, which needs no font,
 * when there is none or it reports failure. Install replaces that measurer for every later caller.
 */
#include "engine/TextMeasure.h"

#include <algorithm>
#include <utf8.h>

namespace engine
{

namespace
{
TextMeasure::Measurer g_measurer;

// The line skip of the CJK font the game ships with, as a share of its size.
constexpr float LINE_SKIP = 1.45f;

float GlyphWidth(char32_t c, int fontSize)
{
    // Code points from 0x2E80 up, where Unicode's CJK blocks begin, count as a full font size. At
    // size 20 a Latin letter is 12 wide and a CJK character 20.
    return static_cast<float>(fontSize) * (c < 0x2E80 ? 0.6f : 1.0f);
}
} // namespace

void TextMeasure::Install(Measurer measurer)
{
    g_measurer = std::move(measurer);
}

bool TextMeasure::Installed()
{
    return static_cast<bool>(g_measurer);
}

TextExtent TextMeasure::Measure(const std::string& text, int fontSize, int wrapWidth)
{
    TextExtent out;
    // On a false return whatever the measurer wrote to out is dropped, as Estimate builds its own
    // result.
    if (g_measurer && g_measurer(text, fontSize, wrapWidth, out))
        return out;
    return Estimate(text, fontSize, wrapWidth);
}

TextExtent TextMeasure::Estimate(const std::string& text, int fontSize, int wrapWidth)
{
    // Greedy wrapping character by character, breaking at the width; close enough for a fallback.
    const float limit = wrapWidth > 0 ? static_cast<float>(wrapWidth) : 1e30f;
    float line = 0.0f;
    float widest = 0.0f;
    int lines = text.empty() ? 0 : 1;
    auto it = text.begin();
    while (it != text.end())
    {
        char32_t c = 0;
        try
        {
            c = utf8::next(it, text.end());
        }
        catch (const utf8::exception&)
        {
            // Steps over one byte of a malformed sequence, so bad input adds no width and the loop
            // still moves on.
            ++it;
            continue;
        }
        if (c == U'\n')
        {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        const float w = GlyphWidth(c, fontSize);
        // The line > 0 test keeps a character wider than the limit on its own line instead of
        // leaving a blank one before it. At size 20 and wrap width 50, three CJK characters reach
        // 20, 40, then 60, so the third opens a second line: width 40, height 2 * 1.45 * 20 = 58.
        if (line > 0.0f && line + w > limit)
        {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        }
        line += w;
    }
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * LINE_SKIP * static_cast<float>(fontSize)};
}

} // namespace engine
