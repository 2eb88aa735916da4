#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollList.h"

namespace engine::sdl
{

namespace
{

template <typename T> const T* Drawable(const GameObject& o)
{
    const T* c = o.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

SDL_FRect ToSdl(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

Color Looked(Color c, float look)
{
    return look < 1.0f ? c.Darken(look) : c;
}

} // namespace

TreeRenderer::Clip TreeRenderer::Clip::Intersect(const Rect& r) const
{
    return {std::max(x0, r.x), std::max(y0, r.y), std::min(x1, r.x + r.width), std::min(y1, r.y + r.height)};
}

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, FontFile font)
    : m_renderer(renderer), m_texts(renderer, std::move(font)), m_textures(renderer)
{
}

void TreeRenderer::SetClip(const Clip& clip)
{
    // Whole pixels that cover the clip; an empty clip is never set (SDL would read it as "no clip").
    SDL_Rect r{static_cast<int>(std::floor(clip.x0)), static_cast<int>(std::floor(clip.y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(clip.x1)) - r.x;
    r.h = static_cast<int>(std::ceil(clip.y1)) - r.y;
    SDL_RenderSetClipRect(m_renderer, &r);
}

void TreeRenderer::Draw(const Letterbox& box)
{
    m_box = box;
    m_focusedField.reset();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const Rect canvas = box.ToWindow(Rect{0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT});
    const Clip clip{canvas.x, canvas.y, canvas.x + canvas.width, canvas.y + canvas.height};
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            DrawObject(*root, clip, 1.0f);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_texts.EndFrame();
}

void TreeRenderer::DrawObject(const GameObject& object, const Clip& clip, float look)
{
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    const Rect rect = m_box.ToWindow(object.WorldRect());
    if (const Button* button = Drawable<Button>(object))
        look *= button->LookFactor();
    if (const Image* image = Drawable<Image>(object))
        DrawImage(*image, rect, clip, look);
    if (const Label* label = Drawable<Label>(object))
        DrawLabel(*label, rect, clip, look);
    if (const InputField* field = Drawable<InputField>(object))
        DrawInputField(*field, rect, clip, look);

    Clip childClip = clip;
    if (Drawable<ScrollList>(object))
    {
        childClip = clip.Intersect(rect);
        if (childClip.Empty())
            return;
    }
    for (const auto& child : object.Children())
        DrawObject(*child, childClip, look);
}

void TreeRenderer::DrawImage(const Image& image, const Rect& rect, const Clip& clip, float look)
{
    Color color = Looked(image.GetColor(), look);
    if (color.a == 0 || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    Clip area = clip;
    if (image.GetFillMethod() == FillMethod::Horizontal)
        area = clip.Intersect({rect.x, rect.y, rect.width * image.FillAmount(), rect.height});
    area = area.Intersect(rect);
    if (area.Empty())
        return;
    SetClip(area);

    const SpritePtr& sprite = image.GetSprite();
    SDL_Texture* texture = sprite ? m_textures.Get(*sprite) : nullptr;
    if (!sprite)
    {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_FRect r = ToSdl(rect);
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    if (!texture)
        return;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);

    const SliceBorder& s = image.Slice();
    if (!s.Any())
    {
        SDL_FRect dst = ToSdl(rect);
        SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
        return;
    }
    // 9-slice: corners keep their size (sprite pixels are canvas units), edges stretch one way, the
    // middle both. Borders larger than the rectangle shrink in proportion.
    const float w = static_cast<float>(sprite->width);
    const float h = static_cast<float>(sprite->height);
    float scale = m_box.Scale();
    float left = s.left * scale, right = s.right * scale, top = s.top * scale, bottom = s.bottom * scale;
    if (left + right > rect.width && left + right > 0.0f)
    {
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0.0f)
    {
        float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float sx[4] = {0.0f, static_cast<float>(s.left), w - s.right, w};
    const float sy[4] = {0.0f, static_cast<float>(s.top), h - s.bottom, h};
    const float dx[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float dy[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                         static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f)
                continue;
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
        }
}

void TreeRenderer::DrawLabel(const Label& label, const Rect& rect, const Clip& clip, float look)
{
    if (label.Text().empty())
        return;
    const int size = std::max(1, static_cast<int>(std::lround(label.FontSize() * m_box.Scale())));
    const int wrap = label.Wrap() ? std::max(1, static_cast<int>(rect.width)) : 0;
    const TextCache::Text* text = m_texts.Get(label.Text(), size, Looked(label.GetColor(), look), wrap, label.HAlign());
    if (!text)
        return;
    const float tw = static_cast<float>(text->width);
    const float th = static_cast<float>(text->height);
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
    SetClip(area);
    SDL_FRect dst{std::round(x), std::round(y), tw, th};
    SDL_RenderCopyF(m_renderer, text->texture, nullptr, &dst);
}

void TreeRenderer::DrawInputField(const InputField& field, const Rect& rect, const Clip& clip, float look)
{
    Clip area = clip.Intersect(rect);
    if (area.Empty())
        return;
    SetClip(area);
    const float pad = 10.0f * m_box.Scale();
    const int size = std::max(1, static_cast<int>(std::lround(field.FontSize() * m_box.Scale())));
    Color color = Looked(field.ShowsPlaceholder() ? field.PlaceholderColor() : field.TextColor(), look);
    float x = rect.x + pad;
    const float lineHeight = static_cast<float>(m_texts.LineHeight(size));
    const float y = std::round(rect.y + (rect.height - lineHeight) * 0.5f);
    if (const TextCache::Text* text = m_texts.Get(field.DisplayText(), size, color))
    {
        SDL_FRect dst{std::round(x), y, static_cast<float>(text->width), static_cast<float>(text->height)};
        SDL_RenderCopyF(m_renderer, text->texture, nullptr, &dst);
        if (!field.ShowsPlaceholder())
            x += static_cast<float>(text->width);
    }
    if (field.IsFocused())
    {
        m_focusedField = rect;
        // The caret blinks twice a second.
        if ((SDL_GetTicks() / 500) % 2 == 0)
        {
            Color c = field.TextColor();
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            SDL_FRect caret{x + 1.0f, y, std::max(1.0f, 2.0f * m_box.Scale()), lineHeight};
            SDL_RenderFillRectF(m_renderer, &caret);
        }
    }
}

} // namespace engine::sdl
