#pragma once
// The time a screen-only component's timer moves on by in its Update. A fast headless run skips those
// Updates in frames nobody looks at (Engine::SetScreenWatched); the timer must still count them, so the
// first Update after a skip takes all the game time since the last one. An Update that ran in the frame
// before takes the frame's own delta time, exactly as a timer adding DeltaTime every frame, so a window
// (every frame looked at) keeps its timing to the bit. A timer that came due while nobody looked fires
// in the next frame looked at.
//
//   void Update() override { m_timer += m_clock.Take(); ... }
//   void OnDisable() override { m_clock.Stop(); }   // frames while off do not count
//
// A copy of the owner starts as if it had never run.

#include "engine/Engine.h"
#include "engine/FreshOnCopy.h"

#include <cstdint>

namespace engine
{

class UpdateClock
{
public:
    float Take()
    {
        const std::int64_t frame = Engine::FrameCount();
        const double now = Engine::Time();
        const bool resumes = m_frame == 0 || m_frame == frame - 1 || m_frame > frame;
        const float seconds = resumes ? Engine::DeltaTime() : static_cast<float>(now - m_time);
        m_frame = frame;
        m_time = now;
        return seconds;
    }
    // The next Take counts only its own frame, as after a first start.
    void Stop() { m_frame = 0; }

private:
    FreshOnCopy<std::int64_t> m_frame; // of the last Take; 0: none since a start or a Stop
    FreshOnCopy<double> m_time;
};

} // namespace engine
