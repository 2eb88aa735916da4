// The one reset path for process-wide state: the order of the resets, registrations that last, and
// the engine services given back fresh.

#include "engine/StaticResets.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using engine::StaticResets;

std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Registered out of layer order, as static initialisation across files may do.
void RegisterOnce()
{
    static const bool registered = []
    {
        StaticResets::Add(StaticResets::Layer::Engine, [] { Journal().push_back("engine"); });
        StaticResets::Add(StaticResets::Layer::Game, [] { Journal().push_back("game, older"); });
        StaticResets::Add(StaticResets::Layer::Managers, [] { Journal().push_back("managers"); });
        StaticResets::Add(StaticResets::Layer::Game, [] { Journal().push_back("game, newer"); });
        return true;
    }();
    (void)registered;
}

// Managers go before the rest of the game's statics and the engine's last, each layer newest first;
// a second reset runs the same resets again.
TEST(StaticResetsTest, LayersResetInOrderNewestFirstEveryTime)
{
    engine::Log::SetConsole(false);
    RegisterOnce();
    const std::vector<std::string> expected{"managers", "game, newer", "game, older", "engine"};
    for (int round = 0; round < 2; ++round)
    {
        Journal().clear();
        StaticResets::ResetAll();
        EXPECT_EQ(Journal(), expected) << "round " << round;
    }
}

// What a test left in the engine services is gone after the reset, and the returned clock is the one
// the engine reads, at its start time.
TEST(StaticResetsTest, EngineServicesComeBackFresh)
{
    auto first = StaticResets::ResetAll();
    const engine::Ticks start = first->NowTicks();
    first->AdvanceSeconds(3600.0);
    engine::Runtime::Prefs().Set("left_over", engine::PrefsValue(1));

    auto second = StaticResets::ResetAll();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->NowTicks(), start);
    EXPECT_EQ(engine::Runtime::Clock().NowTicks(), start);
    EXPECT_FALSE(engine::Runtime::Prefs().HasKey("left_over"));
}

} // namespace
