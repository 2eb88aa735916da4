#pragma once
// An image: a sprite stretched over the object's rectangle, tinted by a colour. A fill amount below 1
// with horizontal fill shows only the left part (progress bars); a 9-slice border keeps the corners of
// a panel sprite unscaled. With no sprite the image is a plain rectangle of its colour.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

#include <string>

namespace engine
{

enum class FillMethod
{
    None,       // the whole image, whatever the fill amount
    Horizontal, // from the left edge to fill amount x width
};

// Borders in sprite pixels: left, top, right, bottom.
struct SliceBorder
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

class Image : public CloneableComponent<Image>
{
public:
    // Null clears the sprite (the rectangle is then drawn in the plain colour).
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    // Loads by resource path through SpriteCache; false (sprite cleared) when there is none.
    bool SetSpritePath(const std::string& path);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // Clamped to 0..1. Only used with FillMethod::Horizontal.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }

    const SliceBorder& Slice() const { return m_slice; }
    void SetSlice(SliceBorder border) { m_slice = border; }

    // Whether taps stop at the image (default on): a panel's background keeps taps from reaching the
    // buttons of the screen underneath.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

private:
    SpritePtr m_sprite;
    Color m_color = Color::White();
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::None;
    SliceBorder m_slice;
    bool m_raycastTarget = true;
};

} // namespace engine
