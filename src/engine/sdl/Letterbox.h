#pragma once
// Fits the fixed 720 x 1280 design canvas into a window of any size: scaled uniformly to fit, centred,
// with black bars on the two sides that are left over.

#include "engine/RectTransform.h"

namespace engine::sdl
{

class Letterbox
{
public:
    Letterbox() = default;
    // Window size in pixels (renderer output size).
    Letterbox(int windowWidth, int windowHeight);

    float Scale() const { return m_scale; }
    float OffsetX() const { return m_offsetX; }
    float OffsetY() const { return m_offsetY; }

    // Window pixel to canvas unit. Points on the bars fall outside 0..720 / 0..1280.
    Vec2 ToCanvas(float windowX, float windowY) const;
    // Canvas unit to window pixel.
    Vec2 ToWindow(Vec2 canvas) const;
    Rect ToWindow(const Rect& canvas) const;
    // The pixel size a font of `fontSize` canvas units is rendered at: texts are rasterised at the
    // output's own scale (twice the size on a 2x display), never scaled up from a smaller bitmap.
    int FontPixels(float fontSize) const;
    // Whether a window pixel lies on the canvas (not on a bar).
    bool OnCanvas(float windowX, float windowY) const;

private:
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

} // namespace engine::sdl
