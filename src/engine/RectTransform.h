#pragma once
// The rectangle every GameObject carries, in design units of the 720 x 1280 portrait canvas.
//
// Coordinates run y DOWN, as on screen: (0, 0) is the top-left corner of the parent, (1, 1) its
// bottom-right. An object's corners sit at its anchors (fractions of the parent's rectangle) plus
// sizeDelta spread around the pivot; anchoredPosition moves the pivot away from the anchor point
// (positive x right, positive y down). With anchorMin == anchorMax the object has a fixed size of
// sizeDelta; with anchors apart it stretches with the parent and sizeDelta is added to the stretch.
// Scale shrinks or grows the rectangle around its pivot and applies to the subtree as well.

namespace engine
{

constexpr float CANVAS_WIDTH = 720.0f;
constexpr float CANVAS_HEIGHT = 1280.0f;

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// An axis-aligned rectangle in canvas units: top-left corner and size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct RectTransform
{
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};

    // This rectangle placed inside `parent` (already in canvas units), with `parentScale` being the
    // product of the ancestors' scales. The result is in canvas units.
    Rect Resolve(const Rect& parent, Vec2 parentScale = {1.0f, 1.0f}) const;

    // A rectangle stretched over the whole parent (anchors 0..1, no size delta).
    static RectTransform Stretch();
};

} // namespace engine
