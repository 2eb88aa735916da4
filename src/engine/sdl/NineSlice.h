#pragma once
// Where the nine pieces of a 9-slice sprite go in a rectangle: corners keep their size (border pixels
// times `borderScale`, the canvas-to-window scale), edges stretch one way, the middle both. Borders
// larger than the rectangle shrink in proportion. Piece (column, row) comes from the sprite between
// sx[column]..sx[column + 1], sy[row]..sy[row + 1] and goes to dx/dy likewise.

#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace engine::sdl
{

struct NineSlice
{
    NineSlice(int spriteWidth, int spriteHeight, const SliceBorder& border, float borderScale,
              const Rect& dst);

    int sx[4];
    int sy[4];
    float dx[4];
    float dy[4];
};

} // namespace engine::sdl
