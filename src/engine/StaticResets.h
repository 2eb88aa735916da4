#pragma once
// The one reset path for process-wide state: singletons, static caches, dirty flags, registries and
// counters. Each owner of such a static registers how to put it back, in the file that defines the
// static, and the test fixtures call ResetAll before each case, so a new static cannot leak from one
// test into the next. Play never resets.
//
//     namespace { [[maybe_unused]] const bool s_reset = engine::StaticResets::Add(
//         engine::StaticResets::Layer::Game, [] { s_cache.clear(); }); }

#include "engine/Clock.h"

#include <functional>
#include <memory>

namespace engine
{

class StaticResets
{
public:
    // The order of the layers is the order of the resets: the managers first (they may still hold the
    // game's other statics and engine objects while they are destroyed), then the rest of the game's
    // statics, then the engine's own. Within a layer the newest registration runs first.
    enum class Layer
    {
        Managers,
        Game,
        Engine,
    };

    // Always true, so a registration can initialise a namespace-scope constant.
    static bool Add(Layer layer, std::function<void()> reset);
    // Adds the reset and returns `initial`: for a private static member, whose initialiser may name it.
    //     View* View::m_instance = engine::StaticResets::Registered<View*>(Layer::Game, [] { m_instance =
    //     nullptr; }, nullptr);
    template <typename T> static T Registered(Layer layer, std::function<void()> reset, T initial)
    {
        Add(layer, std::move(reset));
        return initial;
    }

    // Runs every registered reset (registrations stay for the next call), then gives the engine fresh
    // services (Runtime::ResetForTests) and returns their fake clock.
    static std::shared_ptr<FakeClock> ResetAll();
};

} // namespace engine
