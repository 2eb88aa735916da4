/*
 * Plays a loop from one clock value: Update takes the elapsed time, Advance folds it into the
 * current cycle, and ApplyLook computes the look from that time alone. Nothing builds on the
 * previous look, so frames can be skipped without drift. Awake has to record the base position
 * before a move is applied.
 */
#include "engine/LoopAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void LoopAnimation::SetFrames(std::vector<SpritePtr> frames, float framesPerSecond)
{
    m_kind = LoopKind::Frames;
    m_frames = std::move(frames);
    // A rate of zero or less falls back to 8, since the cycle length divides by it.
    m_fps = framesPerSecond > 0.0f ? framesPerSecond : 8.0f;
}

// Leaves the kind alone, unlike SetFrames, so SetKind must choose the property.
void LoopAnimation::SetRange(Vec2 from, Vec2 to, float period, bool pingPong)
{
    m_from = from;
    m_to = to;
    m_period = period > 0.0f ? period : 1.0f;
    m_pingPong = pingPong;
}

void LoopAnimation::Restart()
{
    m_time = 0.0f;
    m_clock.Stop();
    m_playing = true;
    ApplyLook();
}

int LoopAnimation::FrameIndex() const
{
    if (m_frames.empty())
        return 0;
    // With 4 frames at 8 per second, 0.3 s gives floor(2.4) = 2; the modulo wraps 0.5 s from 4 to
    // 0.
    auto index = static_cast<long long>(std::floor(m_time * m_fps));
    return static_cast<int>(index % static_cast<long long>(m_frames.size()));
}

void LoopAnimation::Awake()
{
    SetFeedsScreenOnly(true);
    // Recorded once: later the position may already contain the animation's own offset.
    if (!m_hasBase)
    {
        m_basePosition = Owner().Transform().anchoredPosition;
        m_hasBase = true;
    }
    if (m_playOnAwake)
        Restart();
}

void LoopAnimation::Update()
{
    // Taken even while paused, so the paused time is dropped instead of making the loop jump on
    // Play.
    const float seconds = m_clock.Take();
    if (m_playing)
        Advance(seconds);
}

void LoopAnimation::Advance(float seconds)
{
    m_time += seconds;
    // Keep the clock small so float precision holds over a long session.
    float cycle = m_kind == LoopKind::Frames ? (m_frames.empty() ? 1.0f : m_frames.size() / m_fps)
                                             : (m_pingPong ? 2.0f * m_period : m_period);
    // A ping-pong with period 1 has a cycle of 2, so 2.3 s becomes 0.3 s.
    if (m_time >= cycle)
        m_time = std::fmod(m_time.Get(), cycle);
    // The look follows from the clock alone: frames nobody looks at only move the clock.
    if (Engine::ScreenWatchedThisFrame())
        ApplyLook();
}

void LoopAnimation::ApplyLook()
{
    if (m_kind == LoopKind::Frames)
    {
        if (auto* image = Owner().GetComponent<Image>(); image && !m_frames.empty())
            image->SetSprite(m_frames[FrameIndex()]);
        return;
    }
    float phase = m_time / m_period;
    // On the way back the phase runs from 1 to 2: 1.5 gives t = 0.5.
    float t = m_pingPong ? (phase <= 1.0f ? phase : 2.0f - phase) : std::min(phase, 1.0f);
    Vec2 value = m_from + (m_to - m_from) * t;
    RectTransform& rect = Owner().Transform();
    switch (m_kind)
    {
    case LoopKind::Scale:
        rect.scale = value;
        break;
    case LoopKind::Move:
        rect.anchoredPosition = m_basePosition.Get() + value;
        break;
    case LoopKind::Alpha:
    {
        // Clamped before the cast to fit a byte; adding 0.5 rounds, so 0.5 becomes 128.
        const auto alpha = static_cast<std::uint8_t>(std::clamp(value.x, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (auto* image = Owner().GetComponent<Image>())
        {
            Color c = image->GetColor();
            c.a = alpha;
            image->SetColor(c);
        }
        // A fading text (a floating "+gold") fades its label the same way.
        if (auto* label = Owner().GetComponent<Label>())
        {
            Color c = label->GetColor();
            c.a = alpha;
            label->SetColor(c);
        }
        break;
    }
    case LoopKind::Frames:
        break;
    }
}

} // namespace engine
