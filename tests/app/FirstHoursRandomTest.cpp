// The game's random source: two games with different seeds draw alike through their first hours of play
// and apart after them, and a save already past those hours draws from its own seed at once.

#include "app/FirstHoursRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

std::vector<int> Draws(FirstHoursRandom& random, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.Int(0, 1000000));
    return draws;
}

TEST(FirstHoursRandomTest, GamesDrawAlikeThroughTheFirstHoursOnly)
{
    double played = 0.0;
    FirstHoursRandom a(std::make_unique<engine::SeededRandom>(1), [&] { return played; });
    FirstHoursRandom b(std::make_unique<engine::SeededRandom>(2), [&] { return played; });
    EXPECT_EQ(Draws(a, 50), Draws(b, 50));
    played = FirstHoursRandom::FIXED_PLAY_SECONDS - 1.0;
    EXPECT_EQ(Draws(a, 50), Draws(b, 50));
    played = FirstHoursRandom::FIXED_PLAY_SECONDS;
    EXPECT_NE(Draws(a, 50), Draws(b, 50));

    // After the hours, each game's draws are its own seed's, from that stream's start.
    engine::SeededRandom own(1);
    FirstHoursRandom late(std::make_unique<engine::SeededRandom>(1), [] { return 1e9; });
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(late.Int(0, 1000000), own.Int(0, 1000000)) << i;
}

} // namespace
