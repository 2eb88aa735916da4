#pragma once
// A looping animation defined in the layout, on its object: either sprite frames shown in turn on the
// object's Image, or a simple property loop (scale, position offset or the alpha of its image and label going
// from one value to another over a period, back and forth when ping-pong is on). Plays from Awake unless
// "play on awake" is off; Pause keeps the current look, Restart goes back to the first frame or the
// start value and plays.

#include "engine/Component.h"
#include "engine/FreshOnCopy.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/UpdateClock.h"

#include <vector>

namespace engine
{

enum class LoopKind
{
    Frames,
    Scale,
    Move,  // offset from the object's laid-out position
    Alpha, // of the object's Image, 0..1
};

class LoopAnimation : public CloneableComponent<LoopAnimation>
{
public:
    LoopKind Kind() const { return m_kind; }
    void SetKind(LoopKind kind) { m_kind = kind; }
    // Frames: the sprites and how many are shown per second (default 8).
    void SetFrames(std::vector<SpritePtr> frames, float framesPerSecond);
    const std::vector<SpritePtr>& Frames() const { return m_frames; }
    // Property loops: from, to (x only for Alpha) and the time from one end to the other.
    void SetRange(Vec2 from, Vec2 to, float period, bool pingPong = true);
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    void Play() { m_playing = true; }
    void Pause() { m_playing = false; }
    void Restart();
    bool IsPlaying() const { return m_playing; }
    float Time() const { return m_time; }
    // Index of the frame on show (Frames only).
    int FrameIndex() const;

    void Awake() override;
    // Only the look moves: skipped in frames nobody looks at, which still move the clock on.
    void Update() override;
    void OnDisable() override { m_clock.Stop(); }
    // Moves the animation on by `seconds` and applies it.
    void Advance(float seconds);

private:
    void ApplyLook();

    LoopKind m_kind = LoopKind::Scale;
    std::vector<SpritePtr> m_frames;
    float m_fps = 8.0f;
    Vec2 m_from{1.0f, 1.0f};
    Vec2 m_to{1.0f, 1.0f};
    float m_period = 1.0f;
    bool m_pingPong = true;
    bool m_playOnAwake = true;

    // Run-time state: a copy starts stopped at the beginning.
    FreshOnCopy<bool> m_playing;
    FreshOnCopy<float> m_time;
    FreshOnCopy<Vec2> m_basePosition;
    FreshOnCopy<bool> m_hasBase;
    UpdateClock m_clock;
};

} // namespace engine
