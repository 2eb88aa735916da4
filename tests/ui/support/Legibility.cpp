/*
 * Measures how readable a label is from the scene's rectangles, colours and sprite pixels, without
 * rendering anything. LabelContrast takes the mean colour behind the label from ImageColourUnder,
 * blends the layers in between with Over, dims the text by LookOf and hands both colours to
 * ContrastRatio. Sprite pixels come from Decode, and ToSprite picks which of them lies under a
 * canvas point. LabelFits is separate and compares only measured text with the rectangle. A label
 * or background that can't be measured throws instead of giving a low score.
 */
#include "ui/support/Legibility.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <png.h>
#include <sstream>
#include <stdexcept>

namespace legibility
{

namespace
{

struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Each file is decoded once and kept until the process ends. The returned reference stays valid as
// the cache grows, because std::map doesn't move its entries.
const Pixels& Decode(const std::filesystem::path& file)
{
    static std::map<std::filesystem::path, Pixels> cache;
    if (auto it = cache.find(file); it != cache.end())
        return it->second;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.string());
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: RGBA takes 4 bytes a
    // pixel, so 10 x 10 needs 400.
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the pixel index in ImageColourUnder
    // relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + file.string());
    return cache.emplace(file, std::move(pixels)).first->second;
}

// Canvas coordinate `at` inside [start, start + size) to a sprite coordinate, 9-slice aware: the borders
// keep their pixel size (shrunk in proportion when they do not fit), the middle stretches.
double ToSprite(double at, double start, double size, int spriteSize, int lowBorder, int highBorder)
{
    double low = lowBorder;
    double high = highBorder;
    // Borders of 20 and 20 in a size of 20 give k = 0.5, so each is drawn 10 wide and the middle
    // vanishes.
    if (low + high > size && low + high > 0.0)
    {
        const double k = size / (low + high);
        low *= k;
        high *= k;
    }
    const double t = at - start;
    if (lowBorder + highBorder == 0)
        return t / size * spriteSize;
    // For a 60-pixel sprite with borders of 20 drawn 100 wide, t = 10 maps to 10, t = 50 to 20 +
    // 30 / 60 * 20 = 30, and t = 90 to 40 + 10 = 50. A zero low border never divides here, since t
    // isn't negative for points inside.
    if (t < low)
        return t / low * lowBorder;
    if (t >= size - high)
        return spriteSize - highBorder + (t - (size - high)) / high * highBorder;
    const double middle = spriteSize - lowBorder - highBorder;
    return lowBorder + (t - low) / (size - low - high) * middle;
}

Rgb FromColor(engine::Color c)
{
    return {double(c.r), double(c.g), double(c.b)};
}

double Channel(double v)
{
    // Undoes the sRGB curve so that luminances add up linearly: 128 becomes about 0.216, not 0.5.
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Rgb Darken(Rgb c, double look)
{
    return {c.r * look, c.g * look, c.b * look};
}

} // namespace

double LookOf(const engine::GameObject& object)
{
    double look = 1.0;
    // Factors multiply up the parent chain, so a button at 0.5 inside another at 0.5 gives 0.25.
    // Buttons that aren't enabled as components are skipped.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent())
        if (const auto* button = at->GetComponent<engine::Button>(); button && button->IsEnabled())
            look *= button->LookFactor();
    return look;
}

double RelativeLuminance(Rgb c)
{
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double ContrastRatio(Rgb one, Rgb other)
{
    // Taking the larger luminance on top makes the argument order irrelevant. The result runs from
    // 1 for equal colours to 21 for black and white.
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb Over(Rgb top, double alpha, Rgb bottom)
{
    // The bottom counts as opaque: 200 at alpha 0.25 over 100 gives 125.
    return {top.r * alpha + bottom.r * (1.0 - alpha), top.g * alpha + bottom.g * (1.0 - alpha),
            top.b * alpha + bottom.b * (1.0 - alpha)};
}

Rgba ImageColourUnder(const engine::GameObject& object, const engine::GameObject& area)
{
    const auto* image = object.GetComponent<engine::Image>();
    if (image == nullptr)
        return {{}, 0.0};
    const engine::Rect rect = object.WorldRect();
    const engine::Rect under = area.WorldRect();
    const double x0 = std::max(rect.x, under.x);
    const double y0 = std::max(rect.y, under.y);
    const double x1 = std::min(rect.x + rect.width, under.x + under.width);
    const double y1 = std::min(rect.y + rect.height, under.y + under.height);
    // Rectangles that only touch share no area and count as not overlapping.
    if (x1 <= x0 || y1 <= y0)
        return {{}, 0.0};
    const engine::Color tint = image->GetColor();
    const double tintAlpha = tint.a / 255.0;
    const double look = LookOf(object);
    if (!image->GetSprite())
        return {Darken(FromColor(tint), look), tintAlpha};

    const Pixels& pixels = Decode(image->GetSprite()->file);
    const engine::SliceBorder& slice = image->Slice();
    // One sample per canvas unit; colour weighted by alpha, as the blend weights it on screen.
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
    int samples = 0;
    // Samples sit at the centres of unit steps, so an overlap 10 units wide gets 10 of them and
    // one of half a unit or less gets none.
    for (double y = y0 + 0.5; y < y1; y += 1.0)
    {
        // The clamp keeps the index inside the sprite if rounding lands on its far edge.
        const int sy =
            std::clamp(int(ToSprite(y, rect.y, rect.height, pixels.height, slice.top, slice.bottom)), 0,
                       pixels.height - 1);
        for (double x = x0 + 0.5; x < x1; x += 1.0)
        {
            const int sx =
                std::clamp(int(ToSprite(x, rect.x, rect.width, pixels.width, slice.left, slice.right)), 0,
                           pixels.width - 1);
            const std::uint8_t* p = &pixels.rgba[(std::size_t(sy) * pixels.width + sx) * 4];
            const double pa = p[3] / 255.0;
            r += p[0] * pa;
            g += p[1] * pa;
            b += p[2] * pa;
            a += pa;
            ++samples;
        }
    }
    // Catches both fully transparent pixels and an overlap too thin for a sample, before the
    // divisions by `a` and `samples`.
    if (a <= 0.0)
        return {{}, 0.0};
    // Dividing by the summed alpha keeps transparent pixels from darkening the mean: one opaque
    // pixel of 200 and one clear pixel give 200, with alpha 0.5. The tint then scales each
    // channel.
    const Rgb mean = Darken({r / a * tint.r / 255.0, g / a * tint.g / 255.0, b / a * tint.b / 255.0}, look);
    return {mean, a / samples * tintAlpha};
}

double LabelContrast(const engine::GameObject& label, const engine::GameObject& background,
                     const std::vector<const engine::GameObject*>& between, std::string* why)
{
    std::ostringstream account;
    const auto* text = label.GetComponent<engine::Label>();
    if (text == nullptr)
        throw std::runtime_error(label.Name() + " has no label");
    const Rgba base = ImageColourUnder(background, label);
    // Rounded corners let a little of what is below show through; a background mostly see-through under
    // the text is the wrong object to measure against.
    if (base.a < 0.75)
        throw std::runtime_error(background.Name() + " is not an opaque background under " + label.Name());
    // From here the background is treated as opaque, even if its measured alpha was only 0.8.
    Rgb behind = base.rgb;
    account << "background " << background.Name() << " rgb(" << int(behind.r) << "," << int(behind.g) << ","
            << int(behind.b) << ")";
    for (const engine::GameObject* layer : between)
    {
        const Rgba over = ImageColourUnder(*layer, label);
        // Layers must be listed from back to front. One that misses the label has alpha 0 and
        // changes nothing.
        behind = Over(over.rgb, over.a, behind);
        account << " under " << layer->Name() << " at alpha " << over.a;
    }
    const double look = LookOf(label);
    const Rgb colour = Darken(FromColor(text->GetColor()), look);
    if (look < 1.0)
        account << ", dimmed by its button to " << look;
    account << ", text rgb(" << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << ")";
    if (why != nullptr)
        *why = account.str();
    return ContrastRatio(colour, behind);
}

bool LabelFits(const engine::GameObject& object, std::string* why)
{
    const engine::Label* label = object.GetComponent<engine::Label>();
    if (!label)
        throw std::runtime_error(object.Path() + " has no label");
    const engine::Rect rect = object.WorldRect();
    const int size = label->FittedFontSize(rect.width, rect.height);
    // The width is cut to whole units, so a wrapped label 120.7 wide breaks its lines at 120.
    const engine::TextExtent text =
        engine::TextMeasure::Measure(label->Text(), size, label->Wrap() ? static_cast<int>(rect.width) : 0);
    // Without wrapping only the width decides; a line taller than the rectangle still passes.
    const bool fits = text.width <= rect.width && (!label->Wrap() || text.height <= rect.height);
    if (why)
    {
        std::ostringstream out;
        out << "\"" << label->Text() << "\" at " << size << ": " << text.width << " x " << text.height
            << " in " << rect.width << " x " << rect.height;
        *why = out.str();
    }
    return fits;
}

} // namespace legibility
