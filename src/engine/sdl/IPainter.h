#pragma once
// What the tree walker asks of a drawing path: a frame that starts black, then plain rectangles,
// sprites and rendered texts in drawing order, each cut by a clip in whole window pixels. Rectangles
// are in window pixels. Two paths: SDL renderer calls (RendererPainter, for GPU windows) and the
// software compositor (SoftwarePainter, for screenshots and windows without a GPU).

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/sdl/TextCache.h"

#include <SDL_rect.h>

namespace engine::sdl
{

class IPainter
{
public:
    virtual ~IPainter() = default;

    // Frame bracket: BeginFrame clears the whole output to black, EndFrame hands the frame to the
    // target (the caller presents or flushes).
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;

    // A rectangle of one colour, blended by its alpha.
    virtual void FillRect(const Rect& rect, Color color, const SDL_Rect& clip) = 0;
    // The sprite stretched over `rect`, colours multiplied by `tint` (its alpha the opacity). With a
    // border, 9-slice: corners keep border x `borderScale` pixels.
    virtual void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, const SliceBorder& slice,
                            float borderScale, const SDL_Rect& clip) = 0;
    // A text from Texts() with its top-left corner at (x, y).
    virtual void DrawText(const TextCache::Text& text, int x, int y, const SDL_Rect& clip) = 0;

    // The texts in the form this path draws.
    virtual TextCache& Texts() = 0;
};

} // namespace engine::sdl
