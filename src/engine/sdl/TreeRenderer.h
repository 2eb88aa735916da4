#pragma once
// Draws the object tree through a letterbox: the active scene, then the persistent objects; each
// object before its children, siblings in order. Images (sprite, tint, fill, 9-slice, or a plain
// colour), labels, input fields (with caret and composition), buttons darkened while pressed or
// disabled, scroll lists clipping their subtree. Outside the canvas is black.
//
// The pixels are drawn by a painter: SDL renderer calls for a GPU renderer; for SDL's software renderer
// and for a surface target, the software compositor, which is many times faster there than SDL's own
// per-draw stretching and blending.

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/TextCache.h"

#include <SDL_rect.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine
{
class GameObject;
class Image;
class InputField;
class Label;
} // namespace engine

namespace engine::sdl
{

class IPainter;
class SoftwarePainter;

class TreeRenderer
{
public:
    enum class Path
    {
        Fastest,       // renderer calls on a GPU renderer, the software compositor on a software one
        RendererCalls, // renderer calls whatever the renderer (tests compare the two paths)
    };

    TreeRenderer(SDL_Renderer* renderer, FontFile font, Path path = Path::Fastest);
    // Draws straight into a 32-bit surface with the software compositor.
    TreeRenderer(SDL_Surface* target, FontFile font);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // Clears the target and draws the whole tree. With `only` (window pixels) on the software path,
    // clears and draws just that part and leaves the rest of the last frame as it was.
    void Draw(const Letterbox& box, const SDL_Rect* only = nullptr);
    // Whether Draw can redraw a part alone (the software path into a renderer).
    bool DrawsParts() const { return m_software != nullptr && m_partsOk; }

    // What each drawn object puts on screen, in whole pixels: a fingerprint of its look (a bar that
    // moves less than a pixel keeps it) and the window area it can touch.
    struct Drawn
    {
        const GameObject* object;
        std::uint64_t look;
        SDL_Rect area;
    };
    // Walks the tree as Draw does, drawing nothing; `out` is reused (no allocation once grown).
    void Inventory(const Letterbox& box, std::vector<Drawn>& out) const;

    TextCache& Texts();
    // The software compositor's caches; null on the renderer-call path.
    const SoftwarePainter* Software() const { return m_software; }
    // Where the focused input field was drawn, in window pixels (for the input method's window).
    std::optional<Rect> FocusedFieldRect() const { return m_focusedField; }

private:
    struct Clip
    {
        float x0, y0, x1, y1;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        Clip Intersect(const Rect& r) const;
        // Whole pixels that cover the clip.
        SDL_Rect Pixels() const;
    };

    // The clip of an object's children: a scroll list cuts them to its own rectangle; none when nothing
    // of them can show.
    static std::optional<Clip> ChildClip(const GameObject& object, const Clip& clip, const Rect& rect);
    void DrawObject(const GameObject& object, const Clip& clip, float look);
    static void ListObject(const GameObject& object, const Letterbox& box, const Clip& clip, float look,
                           std::vector<Drawn>& out);
    void DrawImage(const Image& image, const Rect& rect, const Clip& clip, float look);
    void DrawLabel(const Label& label, const Rect& rect, const Clip& clip, float look);
    void DrawInputField(const InputField& field, const Rect& rect, const Clip& clip, float look);

    std::unique_ptr<IPainter> m_painter;
    SoftwarePainter* m_software = nullptr; // m_painter when it is the software one
    Letterbox m_box;
    std::optional<Rect> m_focusedField;
    bool m_partsOk = false; // a software path drawing into a renderer (not a surface)
};

} // namespace engine::sdl
