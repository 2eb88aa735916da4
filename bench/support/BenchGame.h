#pragma once
// Boots the game on the shipped tables (the build's assets/GameData) for a benchmark, headless and with
// the real engine services. Each bench resets the singletons it depends on first, then calls these.

class BenchGame
{
public:
    // Starts the config load and pumps the asset loader until it completes, for 5 s at the most. False
    // when the tables did not load (the tenfold_gamedata_files target not built).
    static bool LoadTables();
    // Initialises the economy's managers in the game's boot order: the tick driver, buffs, items,
    // prestige and last the main manager, which reads the saved roles.
    static void InitEconomy();
};
