/*
 * Walks the object tree in two matching ways: Draw hands what each live object shows to a painter,
 * and Inventory records a hash and a pixel area for it instead. Both pass two values down the
 * recursion, the clip and the look factor, so a child inherits its ancestors' cut and darkening.
 * Positions stay in float window coordinates until the painter or the inventory needs whole
 * pixels. Draw keeps the letterbox in m_box for its helpers, while Inventory hands it along and
 * changes no member. A new input to drawing must also be mixed into the hash in ListObject, or a
 * change of it would go unnoticed there.
 */
#include "engine/sdl/TreeRenderer.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollList.h"
#include "engine/sdl/RendererPainter.h"
#include "engine/sdl/SoftwarePainter.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace engine::sdl
{

namespace
{

// A disabled component counts as absent, so callers need to test just one pointer.
template <typename T> const T* Drawable(const GameObject& o)
{
    const T* c = o.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

// A factor of 1 or more leaves the colour as it is. The walks start at 1 and multiply in each
// enabled button on the way down, so factors of 0.5 on two nested buttons would reach the inner
// one's image as 0.25.
Color Looked(Color c, float look)
{
    return look < 1.0f ? c.Darken(look) : c;
}

// FNV-1a over the bytes of each value mixed in.
void Mix(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
}

// Hashes the value's raw bytes: a pointer counts by its address, and an array by all its elements.
// A type with padding does not belong here, since equal values could then differ in bytes.
template <typename T> void Mix(std::uint64_t& hash, const T& value)
{
    // Keeps out types that own memory, whose bytes would be internal pointers and not the content.
    static_assert(std::is_trivially_copyable_v<T>);
    Mix(hash, &value, sizeof value);
}

// The length goes in first so that neighbouring texts cannot run together: "ab" then "c" hashes
// differently from "a" then "bc".
void Mix(std::uint64_t& hash, const std::string& text)
{
    Mix(hash, text.size());
    Mix(hash, text.data(), text.size());
}

// Rounds before hashing, so movement within a pixel goes unseen: x at 10.1 and at 10.4 both mix in
// 10, while 10.6 mixes in 11.
void MixPixels(std::uint64_t& hash, const Rect& r)
{
    const std::int32_t px[4] = {
        static_cast<std::int32_t>(std::lround(r.x)), static_cast<std::int32_t>(std::lround(r.y)),
        static_cast<std::int32_t>(std::lround(r.width)), static_cast<std::int32_t>(std::lround(r.height))};
    Mix(hash, px);
}

} // namespace

// Does not clamp when the two are apart; the result is then inverted and Empty() reports it. A
// clip from 0 to 100 cut with a rectangle at x 120 gives x0 = 120 and x1 = 100.
TreeRenderer::Clip TreeRenderer::Clip::Intersect(const Rect& r) const
{
    return {std::max(x0, r.x), std::max(y0, r.y), std::min(x1, r.x + r.width), std::min(y1, r.y + r.height)};
}

// Rounds outward so partly covered pixels are kept: 10.4 to 20.2 becomes x = 10 and w = 21 - 10 =
// 11. Callers check Empty() first, because an inverted clip can come out with a negative size.
SDL_Rect TreeRenderer::Clip::Pixels() const
{
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(y1)) - r.y;
    return r;
}

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, FontFile font, Path path)
{
    SDL_RendererInfo info{};
    // If the query fails, the renderer is treated as not software and gets the renderer calls.
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software && path == Path::Fastest)
    {
        // The concrete pointer is taken before ownership moves to m_painter. m_software owns
        // nothing and stays valid as long as m_painter holds this object.
        auto painter = std::make_unique<SoftwarePainter>(renderer, std::move(font));
        m_software = painter.get();
        m_painter = std::move(painter);
        m_partsOk = true;
    }
    else
        m_painter = std::make_unique<RendererPainter>(renderer, std::move(font));
}

// m_partsOk stays false here, so Draw ignores `only` and each frame into a surface is a whole one.
TreeRenderer::TreeRenderer(SDL_Surface* target, FontFile font)
{
    auto painter = std::make_unique<SoftwarePainter>(target, std::move(font));
    m_software = painter.get();
    m_painter = std::move(painter);
}

// Defined here because the header only forward-declares IPainter, and unique_ptr needs the
// complete type to delete it.
TreeRenderer::~TreeRenderer() = default;

TextCache& TreeRenderer::Texts()
{
    return m_painter->Texts();
}

void TreeRenderer::Draw(const Letterbox& box, const SDL_Rect* only)
{
    m_box = box;
    const bool part = only && DrawsParts();
    // A part may miss the focused field altogether, so its last known rectangle is forgotten only
    // when the whole tree is about to be walked.
    if (!part)
        m_focusedField.reset();
    // Set on each call, with null for a whole frame, so that the region of an earlier part does
    // not carry over.
    if (m_software)
        m_software->SetRegion(part ? only : nullptr);
    m_painter->BeginFrame();
    const Rect canvas = box.ToWindow(Rect{0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT});
    Clip clip{canvas.x, canvas.y, canvas.x + canvas.width, canvas.y + canvas.height};
    if (part)
        clip = clip.Intersect({static_cast<float>(only->x), static_cast<float>(only->y),
                               static_cast<float>(only->w), static_cast<float>(only->h)});
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            DrawObject(*root, clip, 1.0f);
    m_painter->EndFrame();
    // Texts age only with whole frames: a part leaves most of them undrawn but still on screen.
    if (!part)
        m_painter->Texts().EndFrame();
}

// The clip starts as the whole canvas, never as a part. Since the clip is hashed too, this keeps
// the hashes of successive calls comparable whatever was redrawn between them.
void TreeRenderer::Inventory(const Letterbox& box, std::vector<Drawn>& out) const
{
    out.clear();
    const Rect canvas = box.ToWindow(Rect{0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT});
    const Clip clip{canvas.x, canvas.y, canvas.x + canvas.width, canvas.y + canvas.height};
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            ListObject(*root, box, clip, 1.0f, out);
}

// Mirrors DrawObject: what it reads to draw, this mixes into the look.
std::optional<TreeRenderer::Clip> TreeRenderer::ChildClip(const GameObject& object, const Clip& clip,
                                                          const Rect& rect)
{
    // A disabled scroll list comes back as null here and so does not cut its children.
    if (!Drawable<ScrollList>(object))
        return clip;
    const Clip inside = clip.Intersect(rect);
    if (inside.Empty())
        return std::nullopt;
    return inside;
}

void TreeRenderer::ListObject(const GameObject& object, const Letterbox& box, const Clip& clip, float look,
                              std::vector<Drawn>& out)
{
    // Returning here drops the whole subtree, so children of an inactive object are neither listed
    // nor drawn.
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    const Rect rect = box.ToWindow(object.WorldRect());
    const Button* button = Drawable<Button>(object);
    const Image* image = Drawable<Image>(object);
    const Label* label = Drawable<Label>(object);
    const InputField* field = Drawable<InputField>(object);
    // A button adds no entry of its own. Its factor shows through the hashes of this object's
    // image, label or field and those of its descendants.
    if (button)
        look *= button->LookFactor();
    if (image || label || field)
    {
        // The 64-bit FNV-1a starting value. Each Mix continues from the last result, so the order
        // of the calls is part of the fingerprint.
        std::uint64_t hash = 0xcbf29ce484222325ull;
        MixPixels(hash, rect);
        Mix(hash, look);
        Mix(hash, clip);
        // Labels may overhang their rectangle above and below (wrapped ones by whole lines).
        Rect reach = rect;
        if (image)
        {
            // The sprite counts by address, so two sprite objects differ even if they show the
            // same picture.
            Mix(hash, image->GetSprite().get());
            Mix(hash, image->GetColor());
            Mix(hash, image->Slice());
            // The fill is hashed as a width in pixels: a bar 200 pixels wide at 0.501 and at 0.502
            // mixes in 100 both times and counts as unchanged.
            if (image->GetFillMethod() == FillMethod::Horizontal)
                Mix(hash, static_cast<std::int32_t>(std::lround(rect.width * image->FillAmount())));
        }
        if (label)
        {
            Mix(hash, label->Text());
            Mix(hash, label->FontSize());
            Mix(hash, label->MinFontSize());
            Mix(hash, label->GetColor());
            Mix(hash, label->Wrap());
            Mix(hash, label->HAlign());
            Mix(hash, label->VAlign());
            // Without wrapping the margin is two font heights: size 20 at scale 1.5 gives 60
            // pixels above and 60 below. With wrapping it is the clip's full height, so a label
            // whose rectangle touches the clip reaches from its top to its bottom.
            const float overhang = label->Wrap() ? clip.y1 - clip.y0 : 2.0f * label->FontSize() * box.Scale();
            reach.y -= overhang;
            reach.height += 2.0f * overhang;
        }
        if (field)
        {
            Mix(hash, field->DisplayText());
            Mix(hash, field->ShowsPlaceholder());
            Mix(hash, field->FontSize());
            Mix(hash, field->TextColor());
            Mix(hash, field->PlaceholderColor());
            // Gives 0 without focus, otherwise 1 while the caret shows and 2 while it is hidden,
            // so a focused field's hash changes every 500 ms. At 1200 ms it is 1, at 1700 ms it is
            // 2. The test must stay the same as the one in DrawInputField.
            Mix(hash, field->IsFocused() ? 1 + static_cast<int>((SDL_GetTicks() / 500) % 2) : 0);
        }
        const Clip area = clip.Intersect(reach);
        // An object that is cut away entirely still gets an entry, with a zero area, so it stays
        // in the list while it is out of sight.
        out.push_back({&object, hash, area.Empty() ? SDL_Rect{0, 0, 0, 0} : area.Pixels()});
    }

    const std::optional<Clip> childClip = ChildClip(object, clip, rect);
    if (!childClip)
        return;
    for (const auto& child : object.Children())
        ListObject(*child, box, *childClip, look, out);
}

void TreeRenderer::DrawObject(const GameObject& object, const Clip& clip, float look)
{
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    const Rect rect = m_box.ToWindow(object.WorldRect());
    // Applied before anything is drawn, so the factor covers the button's own image and text as
    // well as its children.
    if (const Button* button = Drawable<Button>(object))
        look *= button->LookFactor();
    if (const Image* image = Drawable<Image>(object))
        DrawImage(*image, rect, clip, look);
    if (const Label* label = Drawable<Label>(object))
        DrawLabel(*label, rect, clip, look);
    if (const InputField* field = Drawable<InputField>(object))
        DrawInputField(*field, rect, clip, look);

    const std::optional<Clip> childClip = ChildClip(object, clip, rect);
    if (!childClip)
        return;
    for (const auto& child : object.Children())
        DrawObject(*child, *childClip, look);
}

void TreeRenderer::DrawImage(const Image& image, const Rect& rect, const Clip& clip, float look)
{
    Color color = Looked(image.GetColor(), look);
    if (color.a == 0 || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    Clip area = clip;
    // The fill narrows the clip and not the rectangle, so the sprite is cut instead of squeezed:
    // 200 pixels at 0.25 show the first 50 of the full-size picture.
    if (image.GetFillMethod() == FillMethod::Horizontal)
        area = clip.Intersect({rect.x, rect.y, rect.width * image.FillAmount(), rect.height});
    area = area.Intersect(rect);
    if (area.Empty())
        return;
    if (const SpritePtr& sprite = image.GetSprite())
        m_painter->DrawSprite(*sprite, rect, color, image.Slice(), m_box.Scale(), area.Pixels());
    else
        m_painter->FillRect(rect, color, area.Pixels());
}

void TreeRenderer::DrawLabel(const Label& label, const Rect& rect, const Clip& clip, float look)
{
    if (label.Text().empty())
        return;
    // The font is fitted in canvas units and converted to pixels afterwards, so the choice of size
    // does not depend on the window's size.
    const Rect canvasRect = label.Owner().WorldRect();
    const int size =
        m_box.FontPixels(static_cast<float>(label.FittedFontSize(canvasRect.width, canvasRect.height)));
    // Zero stands for no wrapping, so a wrapped label narrower than a pixel is held at 1 and does
    // not turn into an unwrapped one.
    const int wrap = label.Wrap() ? std::max(1, static_cast<int>(rect.width)) : 0;
    const TextCache::Text* text =
        m_painter->Texts().Get(label.Text(), size, Looked(label.GetColor(), look), wrap, label.HAlign());
    if (!text)
        return;
    const float tw = static_cast<float>(text->width);
    const float th = static_cast<float>(text->height);
    // A text wider than its rectangle moves left of it when centred: 140 in 100 shifts x by -20,
    // leaving 20 over on each side for the clip below to cut.
    float x = rect.x;
    if (label.HAlign() == HorizontalAlign::Center)
        x += (rect.width - tw) * 0.5f;
    else if (label.HAlign() == HorizontalAlign::Right)
        x += rect.width - tw;
    float y = rect.y;
    if (label.VAlign() == VerticalAlign::Middle)
        y += (rect.height - th) * 0.5f;
    else if (label.VAlign() == VerticalAlign::Bottom)
        y += rect.height - th;
    // One-line texts are cut at the label's sides; lines may overhang above and below.
    Clip area = clip.Intersect({rect.x, clip.y0, rect.width, clip.y1 - clip.y0});
    if (area.Empty())
        return;
    m_painter->DrawText(*text, static_cast<int>(std::round(x)), static_cast<int>(std::round(y)),
                        area.Pixels());
}

void TreeRenderer::DrawInputField(const InputField& field, const Rect& rect, const Clip& clip, float look)
{
    Clip area = clip.Intersect(rect);
    if (area.Empty())
        return;
    const SDL_Rect pixels = area.Pixels();
    TextCache& texts = m_painter->Texts();
    const float pad = 10.0f * m_box.Scale();
    const int size = m_box.FontPixels(field.FontSize());
    Color color = Looked(field.ShowsPlaceholder() ? field.PlaceholderColor() : field.TextColor(), look);
    float x = rect.x + pad;
    const float lineHeight = static_cast<float>(texts.LineHeight(size));
    // Uses the font's line height and not the text's own, so the line stays put while the content
    // changes. It is rounded once so that text and caret share the same row.
    const float y = std::round(rect.y + (rect.height - lineHeight) * 0.5f);
    if (const TextCache::Text* text = texts.Get(field.DisplayText(), size, color))
    {
        m_painter->DrawText(*text, static_cast<int>(std::round(x)), static_cast<int>(y), pixels);
        // The caret follows the typed text, but stays at the left padding while the placeholder
        // shows or there is no text to draw.
        if (!field.ShowsPlaceholder())
            x += static_cast<float>(text->width);
    }
    if (field.IsFocused())
    {
        // Recorded in the hidden half of the blink too, so the rectangle does not come and go with
        // the caret. The caret itself is at least one pixel wide: at scale 0.3, 2 * 0.3 = 0.6
        // becomes 1.
        m_focusedField = rect;
        // The caret blinks twice a second.
        if ((SDL_GetTicks() / 500) % 2 == 0)
            m_painter->FillRect({x + 1.0f, y, std::max(1.0f, 2.0f * m_box.Scale()), lineHeight},
                                field.TextColor(), pixels);
    }
}

} // namespace engine::sdl
