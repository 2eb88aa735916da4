#pragma once
// How well a label reads against what lies behind it, worked out from the scene's own objects and the
// sprites' pixels, the way a player's eye meets them: the contrast ratio of relative luminances that
// accessibility guidelines use ((lighter + 0.05) / (darker + 0.05); 4.5 is the floor for body text).
//
// The background is the mean colour of the sprite pixels that lie under the label's rectangle (9-slice
// mapped as the renderer maps it), times the image's tint; layers listed between the background and the
// label (a cover over a button's face) are blended over it with their own mean colour and alpha.
// Colours are taken as drawn: dimmed by the buttons they sit on (see LookOf).
//
// A label fits when its text, laid out with the font the renderer draws it with at the size it draws
// it at (a label with a smallest size may step down), lies within its rectangle.

#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace legibility
{

struct Rgb
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

struct Rgba
{
    Rgb rgb;
    double a = 1.0;
};

double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb one, Rgb other);
// `top` at `alpha` (0..1) over `bottom`.
Rgb Over(Rgb top, double alpha, Rgb bottom);

// How much the renderer darkens what the object draws: the look factor of every button from the object
// up (a disabled or pressed button darkens itself and everything on it). Both the label and the images
// behind it are measured as dimmed.
double LookOf(const engine::GameObject& object);

// The mean colour and alpha of the image on `object` over the part of it inside `area` (canvas units);
// a plain colour rectangle gives its colour. An object without an image, or an area outside it, gives
// alpha 0.
Rgba ImageColourUnder(const engine::GameObject& object, const engine::GameObject& area);

// The label's contrast against `background` with `between` blended over it in order. `why` receives a
// short account of the colours (for failure messages).
double LabelContrast(const engine::GameObject& label, const engine::GameObject& background,
                     const std::vector<const engine::GameObject*>& between, std::string* why = nullptr);

// Whether the label's text fits its rectangle: one line within its width, wrapped lines within its
// width and height. `why` receives the sizes (for failure messages).
bool LabelFits(const engine::GameObject& label, std::string* why = nullptr);

} // namespace legibility
