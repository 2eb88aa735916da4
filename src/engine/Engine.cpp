#include "engine/Engine.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerHover.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace engine
{

namespace
{

// A stalled real-time frame (a debugger, a dragged window) counts as at most this long.
constexpr float MAX_REAL_TIME_DELTA = 1.0f / 3.0f;

struct EngineState
{
    double time = 0.0;
    std::int64_t frames = 0;
    bool inFrame = false;
    IBackend* backend = nullptr;
    int lifeCycleHolds = 0;
    bool destroyRequested = false;
    bool treeWalk = false;
    bool screenWatched = true;
    bool watchNext = false;
    bool watchingThisFrame = true;
    Engine::StepObserver observer;
    // The update list as it was when a walk began; kept between frames so a frame allocates nothing.
    std::vector<Component*> walk;
};

// At namespace scope rather than inside State(): every component asks for the frame's delta time, and
// a function-local static checks its guard on each call. Nothing runs before main that needs it.
EngineState g_state;

EngineState& State()
{
    return g_state;
}

// A destroyed object marks its components destroyed (and any added to it later), so the component's
// own flags answer without reading its object: the frame's walk touches only the components.
bool Runnable(const Component& c)
{
    return c.IsLive() && !c.IsDestroyed();
}

void CollectLive(const GameObject& o, std::vector<Component*>& out)
{
    if (o.IsDestroyed() || !o.ActiveSelf())
        return;
    for (const auto& c : o.Components())
        if (Runnable(*c))
            out.push_back(c.get());
    for (const auto& child : o.Children())
        CollectLive(*child, out);
}

std::vector<Component*> LiveComponents(const Scene& scene)
{
    std::vector<Component*> live;
    for (const auto& root : scene.RootObjects())
        CollectLive(*root, live);
    return live;
}

void CollectDestroyed(GameObject& o, std::vector<GameObject*>& objects, std::vector<Component*>& components)
{
    if (o.IsDestroyed())
    {
        objects.push_back(&o);
        return;
    }
    for (const auto& c : o.Components())
        if (c->IsDestroyed())
            components.push_back(c.get());
    for (const auto& child : o.Children())
        CollectDestroyed(*child, objects, components);
}

} // namespace

void Engine::Frame(float deltaTime)
{
    EngineState& s = State();
    if (s.inFrame)
    {
        Log::Error("Engine::Frame called inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    s.watchingThisFrame = s.screenWatched || s.watchNext || s.backend;
    s.watchNext = false;
    RefreshScreenWatched();
    s_deltaTime = deltaTime;
    s.time += deltaTime;
    ++s.frames;

    Runtime::Assets().PumpCompletions();
    if (s.backend)
        s.backend->PollEvents();
    PointerHover::Tick(deltaTime);
    UpdateScene(SceneManager::GetActiveScene());
    UpdateScene(SceneManager::PersistentScene());
    SceneManager::ProcessSceneChanges();
    DestroyPending();
    // A component that has not started yet may not have its look (a list unplaced, captions not set):
    // the previous picture stays up until it has, which is the next frame.
    if (s.backend && SceneManager::GetActiveScene().PendingStarts() == 0 &&
        SceneManager::PersistentScene().PendingStarts() == 0)
    {
        s.backend->Draw();
        s.backend->Present();
    }
    s.inFrame = false;
    RefreshScreenWatched();
}

void Engine::StartPending(const std::vector<Component*>& components)
{
    const EngineState& s = State();
    for (Component* c : components)
        if (Runnable(*c) && !c->m_started)
        {
            c->m_started = true;
            if (c->m_updateScene)
                c->m_updateScene->CountStarted();
            if (s.observer)
                s.observer(*c, true);
            c->Start();
        }
}

// Nothing is deleted during the walks (destruction waits for the end of the frame, scene changes for the
// frame boundary), so the collected pointers stay valid; each is checked again before its step.
void Engine::UpdateScene(const Scene& scene)
{
    EngineState& s = State();
    if (s.treeWalk)
    {
        UpdateByTreeWalk(scene);
        return;
    }
    const std::vector<Component*>& list =
        s.watchingThisFrame ? scene.UpdateList() : scene.UnwatchedUpdateList();
    s.walk.assign(list.begin(), list.end());
    // Most frames have nothing left to start: the scene counts what joined its list unstarted.
    if (scene.PendingStarts() > 0)
        StartPending(s.walk);
    // The component's own flags first: a screen-only one in an unwatched frame is passed over without
    // reading its object.
    for (Component* c : s.walk)
        if ((s.watchingThisFrame || !c->m_feedsScreenOnly) && c->m_started && Runnable(*c))
        {
            if (s.observer)
                s.observer(*c, false);
            c->Update();
            if (c->m_keepsDefaultUpdate && c->m_updateScene)
                c->m_updateScene->LeaveUpdateList(*c);
        }
}

// The walk before update lists, kept to check that the lists change nothing.
void Engine::UpdateByTreeWalk(const Scene& scene)
{
    EngineState& s = State();
    const auto live = LiveComponents(scene);
    StartPending(live);
    for (Component* c : live)
        if (Runnable(*c) && c->m_started && (s.watchingThisFrame || !c->m_feedsScreenOnly))
        {
            // Components keeping the default Update are not visited by the lists; nothing runs there.
            if (s.observer && !c->m_keepsDefaultUpdate)
                s.observer(*c, false);
            c->Update();
        }
}

void Engine::SetTreeWalkForTests(bool on)
{
    State().treeWalk = on;
}

void Engine::SetStepObserverForTests(StepObserver observer)
{
    State().observer = std::move(observer);
}

std::int64_t Engine::RunHeadless(double totalSeconds, float deltaTime, FakeClock* clock)
{
    // The default step is kept in double for the clock, so 300 frames at 30 per second are exactly ten
    // seconds on it; the game sees the nearest float.
    const double step = deltaTime > 0.0f ? double(deltaTime) : 1.0 / Runtime::App().TargetFrameRate();
    const float frameTime = static_cast<float>(step);
    const Ticks start = clock ? clock->NowTicks() : 0;
    std::int64_t frames = 0;
    // The clock follows frames x step rather than adding rounded ticks per frame, so it never drifts.
    while (double(frames) * step + 1e-9 < totalSeconds && !Runtime::App().QuitRequested())
    {
        ++frames;
        if (clock)
            clock->Set(start + static_cast<Ticks>(std::llround(double(frames) * step * TICKS_PER_SECOND)));
        Frame(frameTime);
    }
    return frames;
}

std::int64_t Engine::RunRealTime()
{
    if (!State().backend)
    {
        Log::Error("Engine::RunRealTime needs a window backend; none is set");
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto last = Clock::now();
    auto next = last;
    float deltaTime = 1.0f / static_cast<float>(Runtime::App().TargetFrameRate());
    while (!Runtime::App().QuitRequested())
    {
        Frame(deltaTime);
        ++frames;
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Runtime::App().TargetFrameRate()));
        next += interval;
        const auto now = Clock::now();
        if (next < now)
            next = now; // late: do not race to catch up
        std::this_thread::sleep_until(next);
        const auto end = Clock::now();
        deltaTime = std::min(MAX_REAL_TIME_DELTA, std::chrono::duration<float>(end - last).count());
        last = end;
    }
    return frames;
}

double Engine::Time()
{
    return State().time;
}
std::int64_t Engine::FrameCount()
{
    return State().frames;
}
bool Engine::InFrame()
{
    return State().inFrame;
}

void Engine::SetScreenWatched(bool watched)
{
    State().screenWatched = watched;
    RefreshScreenWatched();
}

void Engine::WatchNextFrame()
{
    State().watchNext = true;
    RefreshScreenWatched();
}

void Engine::RefreshScreenWatched()
{
    const EngineState& s = State();
    s_screenWatchedNow = s.inFrame ? s.watchingThisFrame : (s.screenWatched || s.watchNext || s.backend);
}

void Engine::SetBackend(IBackend* backend)
{
    State().backend = backend;
    RefreshScreenWatched();
}
IBackend* Engine::Backend()
{
    return State().backend;
}

void Engine::BroadcastPause(bool paused)
{
    auto live = LiveComponents(SceneManager::GetActiveScene());
    const auto persistent = LiveComponents(SceneManager::PersistentScene());
    live.insert(live.end(), persistent.begin(), persistent.end());
    for (Component* c : live)
        if (Runnable(*c))
            c->OnApplicationPause(paused);
}

void Engine::BroadcastQuit()
{
    auto live = LiveComponents(SceneManager::GetActiveScene());
    const auto persistent = LiveComponents(SceneManager::PersistentScene());
    live.insert(live.end(), persistent.begin(), persistent.end());
    for (Component* c : live)
        if (Runnable(*c))
            c->OnApplicationQuit();
}

void Engine::ResetForTests()
{
    SceneManager::ResetForTests();
    State() = EngineState();
    s_deltaTime = 0.0f;
    RefreshScreenWatched();
}

void Engine::HoldLifeCycle()
{
    ++State().lifeCycleHolds;
}

void Engine::ReleaseLifeCycle()
{
    if (--State().lifeCycleHolds > 0)
        return;
    State().lifeCycleHolds = 0;
    // Everything built while held catches up, in tree order.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
    {
        std::vector<GameObject*> roots;
        for (const auto& r : scene->RootObjects())
            roots.push_back(r.get());
        for (GameObject* r : roots)
            if (r->GetScene() == scene && !r->Parent())
                r->SyncLifeCycle();
    }
}

bool Engine::LifeCycleHeld()
{
    return State().lifeCycleHolds > 0;
}

void Engine::RequestDestroyPass()
{
    State().destroyRequested = true;
}

// Rounds until nothing more was destroyed: an OnDestroy may destroy other objects.
void Engine::DestroyPending()
{
    EngineState& s = State();
    while (s.destroyRequested)
    {
        s.destroyRequested = false;
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
            for (const auto& root : scene->RootObjects())
                CollectDestroyed(*root, objects, components);
        for (Component* c : components)
            GameObject::TearDownComponent(*c);
        for (GameObject* o : objects)
            o->TearDown();
        for (Component* c : components)
        {
            auto& list = c->Owner().m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        for (GameObject* o : objects)
            o->Detach().reset();
    }
}

} // namespace engine
