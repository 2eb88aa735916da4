#pragma once
// The frame loop, one per process. Frame(dt) runs, in order:
//   1. frame delta time set (DeltaTime), game time and frame count advanced
//   2. asset-read completions (Runtime::Assets().PumpCompletions())
//   3. input, through the backend when there is one
//   4. Start, then Update, of the live components of the active scene, in tree order
//   5. Start, then Update, of the live components of the persistent objects (the game's tick driver)
//   6. the scene change that became due (SceneManager)
//   7. deletion of the objects and components destroyed during the frame (OnDisable, OnDestroy)
//   8. Draw and Present through the backend, unless a live component has not started yet (then the
//      previous picture stays up for this frame)
// Components that become live during steps 4-5 get their Start and first Update in the next frame.
// Steps 4-5 walk each scene's update list (Scene::UpdateList), not the tree.

#include "engine/Clock.h"
#include "engine/IBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class Scene;

class Engine
{
public:
    static void Frame(float deltaTime);

    // Frames of `deltaTime` (default 1 / the application's target frame rate) as fast as the machine
    // allows, until `totalSeconds` of game time have passed or a quit was requested. When `clock` is
    // given it moves forward by each frame's time before the frame, so a run repeats exactly.
    // Returns the number of frames run. Does not send the quit notification.
    static std::int64_t RunHeadless(double totalSeconds, float deltaTime = 0.0f, FakeClock* clock = nullptr);
    // Frames at the target frame rate with measured delta times (at most 1/3 s, so a stall does not
    // jump the game ahead), until a quit was requested. Needs a backend. Does not send the quit
    // notification.
    static std::int64_t RunRealTime();

    // Read by most components every frame, so kept where a call needs no function of its own.
    static float DeltaTime() { return s_deltaTime; }
    // Game time since the start (or the last ResetForTests), in seconds.
    static double Time();
    static std::int64_t FrameCount();
    static bool InFrame();

    // Whether the screen is looked at in every frame (the default, and always with a backend). A fast
    // headless run turns it off: then only frames announced by WatchNextFrame (a script about to check
    // or click, the last frame before a screenshot) run the Update of components that only feed the
    // screen, and the game runs exactly as it would otherwise.
    static void SetScreenWatched(bool watched);
    static void WatchNextFrame();
    // Whether this frame (or, between frames, the next one) runs the screen-only updates. Asked by
    // every held refresh on every gold change, so kept ready rather than worked out per call.
    static bool ScreenWatchedThisFrame() { return s_screenWatchedNow; }

    // The engine does not own the backend; null for headless.
    static void SetBackend(IBackend* backend);
    static IBackend* Backend();

    // OnApplicationPause / OnApplicationQuit on every live component of the active scene, then of the
    // persistent objects. Application::NotifyPause / NotifyQuit call these.
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    // Empty scenes, no builders, no backend, time and frame count at 0. Objects are dropped without
    // life-cycle steps. Runtime::ResetForTests calls it.
    static void ResetForTests();
    // On: steps 4-5 collect the live components by walking the whole tree every frame, as before
    // update lists; tests compare the two.
    static void SetTreeWalkForTests(bool on);
    // Called before each Start (true) and Update (false) of steps 4-5; null for none.
    using StepObserver = std::function<void(const Component&, bool start)>;
    static void SetStepObserverForTests(StepObserver observer);

private:
    friend class GameObject;
    friend class SceneManager;
    // While held (scene building), components get no life-cycle steps; they catch up on release.
    static void HoldLifeCycle();
    static void ReleaseLifeCycle();
    static bool LifeCycleHeld();
    // Something was destroyed: the end of the frame has objects or components to delete.
    static void RequestDestroyPass();
    static void DestroyPending();
    static void UpdateScene(const Scene& scene);
    static void UpdateByTreeWalk(const Scene& scene);
    // Starts, in order, each of them that may run and has not started yet.
    static void StartPending(const std::vector<Component*>& components);

    // Works ScreenWatchedThisFrame's answer out again after what it follows changed.
    static void RefreshScreenWatched();

    // The last frame's delta time (Frame sets it, ResetForTests clears it).
    static inline float s_deltaTime = 0.0f;
    static inline bool s_screenWatchedNow = true;
};

} // namespace engine
