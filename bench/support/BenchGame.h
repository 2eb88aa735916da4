#pragma once
// Boots the game on the shipped tables (the build's assets/GameData) for a benchmark, headless and with
// the real engine services, through the game's own composition.

#include "engine/Clock.h"

#include <memory>

class BenchGame
{
public:
    // Every static back to its start (engine::StaticResets) and the composition's hooks installed; the
    // fresh engine's fake clock.
    static std::shared_ptr<engine::FakeClock> Reset();
    // Starts the config load and pumps the asset loader until it completes, for 5 s at the most. False
    // when the tables did not load (the tenfold_gamedata_files target not built).
    static bool LoadTables();
    // The game's managers in their boot order, with their hooks and the tick list, as the program runs it.
    static void InitGameManagers();
};
