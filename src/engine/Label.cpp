/*
 * Picks the font size a label is drawn at, stepping down until the text fits, and remembers the
 * last answer.
 */
#include "engine/Label.h"

#include "engine/TextMeasure.h"

namespace engine
{

int Label::FittedFontSize(float width, float height) const
{
    if (m_minFontSize <= 0 || m_minFontSize >= m_fontSize || m_text.empty())
        return m_fontSize;
    Fitted& f = m_fitted;
    if (f.text == m_text && f.fontSize == m_fontSize && f.minFontSize == m_minFontSize && f.wrap == m_wrap &&
        f.width == width && f.height == height)
        return f.size;
    const int wrapWidth = m_wrap ? static_cast<int>(width) : 0;
    int size = m_fontSize;
    // With font size 28 and minimum 20, sizes 28 to 21 are measured; if none fits, 20 is returned
    // unmeasured.
    for (; size > m_minFontSize; --size)
    {
        const TextExtent extent = TextMeasure::Measure(m_text, size, wrapWidth);
        if (extent.width <= width && (!m_wrap || extent.height <= height))
            break;
    }
    f = {m_text, m_fontSize, m_minFontSize, m_wrap, width, height, size};
    return size;
}

} // namespace engine
