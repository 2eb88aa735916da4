#include "engine/PointerHover.h"

#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/UiInput.h"

#include <cmath>

namespace engine
{

namespace
{

struct HoverState
{
    bool inside = false;
    bool pressed = false;
    bool longPress = false;
    Vec2 point;
    Vec2 pressPoint;
    GameObject* target = nullptr;
    float seconds = 0.0f;
};

HoverState g_hover;
[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { PointerHover::Reset(); });

bool FarFrom(Vec2 a, Vec2 b)
{
    return std::fabs(a.x - b.x) > UiInput::DRAG_THRESHOLD || std::fabs(a.y - b.y) > UiInput::DRAG_THRESHOLD;
}

} // namespace

void PointerHover::Moved(Vec2 p)
{
    g_hover.inside = true;
    g_hover.point = p;
    // A drag is no long press (a scroll list may be moving under it).
    if (g_hover.pressed && FarFrom(p, g_hover.pressPoint))
    {
        g_hover.pressed = false;
        g_hover.seconds = 0.0f;
    }
}

void PointerHover::Left()
{
    g_hover = HoverState{};
}

void PointerHover::Pressed(Vec2 p)
{
    g_hover.inside = true;
    g_hover.point = g_hover.pressPoint = p;
    g_hover.pressed = true;
    g_hover.longPress = false;
    g_hover.seconds = 0.0f;
}

void PointerHover::Released()
{
    g_hover.pressed = false;
    g_hover.longPress = false;
    g_hover.seconds = 0.0f;
}

void PointerHover::Tick(float dt)
{
    if (!g_hover.inside)
        return;
    // Looked up every frame: objects are freed only between frames, after their last updates, so the
    // target read during this frame's updates is always a live one.
    GameObject* target = UiInput::HitTest(g_hover.point).target;
    if (target != g_hover.target)
    {
        g_hover.target = target;
        g_hover.seconds = 0.0f;
    }
    // A press that slid off into a drag counts nothing until it is released.
    if (UiInput::IsPointerDown() && !g_hover.pressed)
        return;
    g_hover.seconds += dt;
    if (g_hover.pressed && !g_hover.longPress && g_hover.seconds >= LONG_PRESS_SECONDS)
    {
        g_hover.longPress = true;
        UiInput::Cancel();
    }
}

PointerHover::State PointerHover::Current()
{
    State s;
    s.point = g_hover.point;
    if (!g_hover.inside || !g_hover.target || g_hover.target->IsDestroyed())
        return s;
    s.target = g_hover.target;
    s.seconds = g_hover.seconds;
    s.longPress = g_hover.longPress;
    return s;
}

void PointerHover::Reset()
{
    g_hover = HoverState{};
}

} // namespace engine
