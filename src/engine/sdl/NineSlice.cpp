/*
 * Works out four cut positions per axis, in sprite pixels for the source and in `dst` units for
 * the target, so neighbouring pieces share an edge.
 */
#include "engine/sdl/NineSlice.h"

namespace engine::sdl
{

NineSlice::NineSlice(int spriteWidth, int spriteHeight, const SliceBorder& border, float borderScale,
                     const Rect& dst)
{
    float left = static_cast<float>(border.left) * borderScale;
    float right = static_cast<float>(border.right) * borderScale;
    float top = static_cast<float>(border.top) * borderScale;
    float bottom = static_cast<float>(border.bottom) * borderScale;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, and the middle column
    // vanishes. The second test keeps a zero sum out of the division.
    if (left + right > dst.width && left + right > 0.0f)
    {
        const float k = dst.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > dst.height && top + bottom > 0.0f)
    {
        const float k = dst.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    sx[0] = 0;
    sx[1] = border.left;
    // Source cuts use the unscaled border; only the target side is scaled or shrunk.
    sx[2] = spriteWidth - border.right;
    sx[3] = spriteWidth;
    sy[0] = 0;
    sy[1] = border.top;
    sy[2] = spriteHeight - border.bottom;
    sy[3] = spriteHeight;
    dx[0] = dst.x;
    dx[1] = dst.x + left;
    dx[2] = dst.x + dst.width - right;
    dx[3] = dst.x + dst.width;
    dy[0] = dst.y;
    dy[1] = dst.y + top;
    dy[2] = dst.y + dst.height - bottom;
    dy[3] = dst.y + dst.height;
}

} // namespace engine::sdl
