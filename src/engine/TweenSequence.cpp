/*
 * Plays queued steps on the owner's transform. The builder calls append steps, Play rewinds to the
 * first, and Update feeds the frame time to Advance, which applies steps until the time is used up
 * or Finish ends the run. Each step interpolates from the value BeginStep captured, so in timed
 * play that must run before the step is applied. The steps stay queued after a run, so Play can
 * repeat them.
 */
#include "engine/TweenSequence.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace engine
{

float ApplyEase(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

TweenSequence* TweenSequence::On(GameObject* object)
{
    if (!object)
        return nullptr;
    if (auto* existing = object->GetComponent<TweenSequence>())
        return existing;
    return object->AddComponent<TweenSequence>();
}

TweenSequence& TweenSequence::Move(Vec2 to, float duration, Ease ease)
{
    // A negative duration becomes 0, which Advance treats as a step that ends at once.
    m_steps.push_back({Kind::Move, to, std::max(0.0f, duration), ease});
    return *this;
}

TweenSequence& TweenSequence::ScaleTo(Vec2 to, float duration, Ease ease)
{
    m_steps.push_back({Kind::Scale, to, std::max(0.0f, duration), ease});
    return *this;
}

TweenSequence& TweenSequence::Wait(float seconds)
{
    m_steps.push_back({Kind::Wait, {}, std::max(0.0f, seconds), Ease::Linear});
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback)
{
    m_onComplete = std::move(callback);
    return *this;
}

void TweenSequence::Play()
{
    m_playing = true;
    m_index = 0;
    m_elapsed = 0.0f;
    if (m_steps.empty())
    {
        Finish();
        return;
    }
    BeginStep();
    Advance(0.0f); // zero-length steps at the front take effect at once
}

void TweenSequence::Complete()
{
    if (!m_playing)
        return;
    // BeginStep is not needed here: progress 1 writes the step's end value whatever the start was.
    for (; m_index < static_cast<int>(m_steps.size()); ++m_index.Get())
        ApplyStep(m_steps[static_cast<std::size_t>(m_index.Get())], 1.0f);
    Finish();
}

void TweenSequence::Kill()
{
    m_playing = false;
}

void TweenSequence::Clear()
{
    Kill();
    m_steps.clear();
    m_onComplete = nullptr;
}

void TweenSequence::Update()
{
    if (m_playing)
        Advance(Engine::DeltaTime());
}

void TweenSequence::Advance(float seconds)
{
    if (!m_playing)
        return;
    m_elapsed += seconds;
    while (m_playing && m_index < static_cast<int>(m_steps.size()))
    {
        const Step& step = m_steps[static_cast<std::size_t>(m_index.Get())];
        if (m_elapsed < step.duration)
        {
            ApplyStep(step, m_elapsed / step.duration);
            return;
        }
        ApplyStep(step, 1.0f);
        // With steps of 0.1 and 0.4 seconds, a frame of 0.25 ends the first and carries 0.15 over,
        // so the second is applied at progress 0.375.
        m_elapsed -= step.duration; // the rest of the frame goes to the next step
        ++m_index.Get();
        if (m_index < static_cast<int>(m_steps.size()))
            BeginStep();
    }
    if (m_playing)
        Finish();
}

void TweenSequence::BeginStep()
{
    // Read only after the previous step wrote its end value, so consecutive moves join without a
    // jump.
    const Step& step = m_steps[static_cast<std::size_t>(m_index.Get())];
    const RectTransform& t = Owner().Transform();
    m_from = step.kind == Kind::Scale ? t.scale : t.anchoredPosition;
}

void TweenSequence::ApplyStep(const Step& step, float progress)
{
    if (step.kind == Kind::Wait)
        return;
    float k = ApplyEase(step.ease, progress);
    const Vec2 from = m_from;
    Vec2 value = from + (step.to - from) * k;
    if (progress >= 1.0f)
        value = step.to; // exact end, no rounding left over
    RectTransform& t = Owner().Transform();
    if (step.kind == Kind::Move)
        t.anchoredPosition = value;
    else
        t.scale = value;
}

void TweenSequence::Finish()
{
    // Cleared before the callback runs, so a Play called from inside it starts a new run that is
    // not switched off afterwards.
    m_playing = false;
    if (m_onComplete.Get())
    {
        auto callback = m_onComplete.Get(); // the callback may clear or refill this sequence
        callback();
    }
}

} // namespace engine
