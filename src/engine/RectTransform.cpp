/*
 * Computes canvas rectangles from the parent's already resolved one, so a parent must be resolved
 * before its children.
 */
#include "engine/RectTransform.h"

namespace engine
{

Rect RectTransform::Resolve(const Rect& parent, Vec2 parentScale) const
{
    // Avoids dividing by zero below; an empty rectangle at the parent's corner results.
    if (parentScale.x == 0.0f || parentScale.y == 0.0f)
        return {parent.x, parent.y, 0.0f, 0.0f};
    // Work in the parent's own (unscaled) units, then scale into canvas units.
    const float pw = parent.width / parentScale.x;
    const float ph = parent.height / parentScale.y;
    const float minX = anchorMin.x * pw;
    const float maxX = anchorMax.x * pw;
    const float minY = anchorMin.y * ph;
    const float maxY = anchorMax.y * ph;
    const float width = (maxX - minX) + sizeDelta.x;
    const float height = (maxY - minY) + sizeDelta.y;
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    // Scaling leaves the pivot in place: pivotX 360, pivot.x 0.5, width 100 and scale.x 2 give
    // left 260 and a scaled width of 200.
    const float left = pivotX - pivot.x * width * scale.x;
    const float top = pivotY - pivot.y * height * scale.y;
    return {parent.x + left * parentScale.x, parent.y + top * parentScale.y, width * scale.x * parentScale.x,
            height * scale.y * parentScale.y};
}

RectTransform RectTransform::Stretch()
{
    RectTransform r;
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    // The default of 100 would make the result overhang the parent by 50 units per side.
    r.sizeDelta = {0.0f, 0.0f};
    return r;
}

} // namespace engine
