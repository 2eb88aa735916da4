#pragma once
// Draws the object tree into an SDL renderer through a letterbox: the active scene, then the
// persistent objects; each object before its children, siblings in order. Images (sprite, tint, fill,
// 9-slice, or a plain colour), labels, input fields (with caret and composition), buttons darkened
// while pressed or disabled, scroll lists clipping their subtree. Outside the canvas is black.

#include <optional>

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine
{
class GameObject;
class Image;
class InputField;
class Label;
} // namespace engine

namespace engine::sdl
{

class TreeRenderer
{
public:
    TreeRenderer(SDL_Renderer* renderer, FontFile font);

    // Clears the target and draws the whole tree.
    void Draw(const Letterbox& box);

    TextCache& Texts() { return m_texts; }
    TextureCache& Textures() { return m_textures; }
    // Where the focused input field was drawn, in window pixels (for the input method's window).
    std::optional<Rect> FocusedFieldRect() const { return m_focusedField; }

private:
    struct Clip
    {
        float x0, y0, x1, y1;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        Clip Intersect(const Rect& r) const;
    };

    void DrawObject(const GameObject& object, const Clip& clip, float look);
    void DrawImage(const Image& image, const Rect& rect, const Clip& clip, float look);
    void DrawLabel(const Label& label, const Rect& rect, const Clip& clip, float look);
    void DrawInputField(const InputField& field, const Rect& rect, const Clip& clip, float look);
    void SetClip(const Clip& clip);

    SDL_Renderer* m_renderer;
    TextCache m_texts;
    TextureCache m_textures;
    Letterbox m_box;
    std::optional<Rect> m_focusedField;
};

} // namespace engine::sdl
