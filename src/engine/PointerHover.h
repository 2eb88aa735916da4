#pragma once
// Where the pointer rests, for tooltips. The window backend reports every pointer move, the pointer
// leaving the window, and presses and releases (in canvas units, as UiInput gets them); scripts and
// tests call the same functions. Each frame, after the events, the engine calls Tick, which counts the
// seconds the pointer has stayed on the same tap target (UiInput's topmost target under it, looked up
// every frame, as the screen changes under a resting pointer).
//
// A press held without moving for LONG_PRESS_SECONDS is a long press, a touch screen's hover: it is
// reported like a hover and cancels the press, so its release clicks nothing. A press that moves more
// than UiInput::DRAG_THRESHOLD, or any release, starts the count again.
//
// The engine knows no tooltip: a game reads Current() and decides what to show.

#include "engine/RectTransform.h"

namespace engine
{

class GameObject;

class PointerHover
{
public:
    static constexpr float LONG_PRESS_SECONDS = 0.5f;

    struct State
    {
        // The tap target under the pointer; null with the pointer outside the window or over nothing.
        GameObject* target = nullptr;
        Vec2 point;
        // Seconds on this target (without a press, or with a press held still).
        float seconds = 0.0f;
        // The count comes from a press held still.
        bool longPress = false;
    };

    static void Moved(Vec2 canvasPoint);
    static void Left();
    static void Pressed(Vec2 canvasPoint);
    static void Released();
    // Advances the count by one frame's seconds.
    static void Tick(float deltaTime);

    // The state as of the last Tick (valid until the frame ends); a target destroyed since reads as none.
    static State Current();
    // Forgets everything (tests, scene changes).
    static void Reset();
};

} // namespace engine
