#pragma once
// A short UI animation on its object: a list of steps played one after the other — move the object's
// position to a point over a duration, change its scale, wait — then an on-complete callback.
// A step starts from wherever the object is when the step begins. Time is the frame time
// (Engine::DeltaTime), so the sequence advances only in frames where its object is visible.
//
//   auto* seq = TweenSequence::On(banner);  // the object's sequence, added when missing
//   seq->Complete(); seq->Clear();          // finish any earlier run at once
//   banner->Transform().anchoredPosition = {0, -150};
//   seq->Move({0, 204}, 0.4f).Wait(2.0f).Move({0, -150}, 0.3f).Play();
//
// Complete() jumps to the end (every remaining step's end value, then the callback); Kill() stops
// where it is without the callback. A copy made by Instantiate takes the steps but not the run or the
// callback.

#include "engine/Component.h"
#include "engine/FreshOnCopy.h"
#include "engine/RectTransform.h"

#include <functional>
#include <vector>

namespace engine
{

enum class Ease
{
    Linear,
    OutQuad, // fast start, gentle stop; the default
    InOutQuad,
};

float ApplyEase(Ease ease, float t);

class TweenSequence : public CloneableComponent<TweenSequence>
{
public:
    // The first TweenSequence on the object, added when there is none.
    static TweenSequence* On(GameObject* object);

    TweenSequence& Move(Vec2 to, float duration, Ease ease = Ease::OutQuad);
    TweenSequence& ScaleTo(Vec2 to, float duration, Ease ease = Ease::OutQuad);
    TweenSequence& Wait(float seconds);
    TweenSequence& OnComplete(std::function<void()> callback);

    // Starts from the first step. A sequence with no steps completes at once.
    void Play();
    // Applies the end of the running step and of every step after it, stops, then the callback.
    // Nothing when not playing.
    void Complete();
    // Stops where it is; no callback.
    void Kill();
    // Kill, then forget the steps and the callback.
    void Clear();

    bool IsPlaying() const { return m_playing; }
    int StepCount() const { return static_cast<int>(m_steps.size()); }

    void Update() override;
    // Advances by `seconds` (what Update does with the frame time).
    void Advance(float seconds);

private:
    enum class Kind
    {
        Move,
        Scale,
        Wait,
    };
    struct Step
    {
        Kind kind;
        Vec2 to;
        float duration;
        Ease ease;
    };

    void BeginStep();
    void ApplyStep(const Step& step, float progress);
    void Finish();

    std::vector<Step> m_steps;
    // Run-time state: a copy takes the steps but not the run or the callback.
    FreshOnCopy<std::function<void()>> m_onComplete;
    FreshOnCopy<bool> m_playing;
    FreshOnCopy<int> m_index;
    FreshOnCopy<float> m_elapsed;
    FreshOnCopy<Vec2> m_from;
};

} // namespace engine
