/*
 * The constructor works out one uniform scale and the centring offsets; ToWindow applies them and
 * ToCanvas undoes them.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl
{

Letterbox::Letterbox(int windowWidth, int windowHeight)
{
    // At least 1, so the scale stays above zero and ToCanvas can divide by it.
    float w = static_cast<float>(std::max(1, windowWidth));
    float h = static_cast<float>(std::max(1, windowHeight));
    // The tighter axis decides: a 1440 x 1440 window gives min(2, 1.125) = 1.125 and side bars of
    // 315 pixels.
    m_scale = std::min(w / CANVAS_WIDTH, h / CANVAS_HEIGHT);
    m_offsetX = (w - CANVAS_WIDTH * m_scale) * 0.5f;
    m_offsetY = (h - CANVAS_HEIGHT * m_scale) * 0.5f;
}

Vec2 Letterbox::ToCanvas(float windowX, float windowY) const
{
    return {(windowX - m_offsetX) / m_scale, (windowY - m_offsetY) / m_scale};
}

Vec2 Letterbox::ToWindow(Vec2 canvas) const
{
    return {canvas.x * m_scale + m_offsetX, canvas.y * m_scale + m_offsetY};
}

Rect Letterbox::ToWindow(const Rect& canvas) const
{
    Vec2 p = ToWindow(Vec2{canvas.x, canvas.y});
    return {p.x, p.y, canvas.width * m_scale, canvas.height * m_scale};
}

int Letterbox::FontPixels(float fontSize) const
{
    return std::max(1, static_cast<int>(std::lround(fontSize * m_scale)));
}

bool Letterbox::OnCanvas(float windowX, float windowY) const
{
    Vec2 c = ToCanvas(windowX, windowY);
    // The far edges are excluded: x = 720 already counts as bar.
    return c.x >= 0.0f && c.y >= 0.0f && c.x < CANVAS_WIDTH && c.y < CANVAS_HEIGHT;
}

} // namespace engine::sdl
