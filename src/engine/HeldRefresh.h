#pragma once
// A screen refresh that waits while nobody looks. A fast headless run watches only the frames a script
// checks or clicks in, and the last one before a screenshot (Engine::SetScreenWatched); texts rebuilt on
// every gold change in between are never seen. An event handler asks Now(): true while the screen is
// watched (refresh at once), otherwise the refresh is held; the owner's Update, which runs in every
// watched frame before the frame's events are delivered, asks TakeHeld() and refreshes once.
//
//   void OnEvent(GameEvent&) override { if (m_goldRefresh.Now()) UiUpdateGold(); }
//   void Update() override { if (m_goldRefresh.TakeHeld()) UiUpdateGold(); }
//
// A copy of the owner starts with nothing held.

#include "engine/Engine.h"
#include "engine/FreshOnCopy.h"

namespace engine
{

class HeldRefresh
{
public:
    bool Now()
    {
        if (Engine::ScreenWatchedThisFrame())
            return true;
        m_held = true;
        return false;
    }
    // True once per held refresh, and only in a watched frame.
    bool TakeHeld()
    {
        if (!m_held || !Engine::ScreenWatchedThisFrame())
            return false;
        m_held = false;
        return true;
    }

private:
    FreshOnCopy<bool> m_held;
};

} // namespace engine
