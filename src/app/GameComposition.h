#pragma once
// The game, put together once: which managers exist and their boot order, the hooks through which a
// lower layer reaches a higher one, what ticks every frame, and which layout component types the
// screens register. The program, the test fixtures and the benchmarks all boot through these, so a
// manager added here starts everywhere.

namespace engine
{
class ComponentRegistry;
}

class GameComposition
{
public:
    // Installs the boot controller's steps and the dialog gates. Once per process, and again after
    // every reset of the static state (tests).
    static void Install();

    // Analytics, then the ad service; after the purchase service, before the tick loop.
    static void StartServices();
    // Starts the read of every table (the loader posts GE_DATA_INIT_COMPLETE).
    static void LoadTables();
    // The managers in their boot order, each given its hooks first, then the per-frame tick list.
    // The tables must be loaded. Once per process (per reset in tests).
    static void InitGameManagers();

    static void RegisterComponentTypes(engine::ComponentRegistry& registry);

private:
    // What the tick driver calls every frame, in the order it is added (the driver walks it from the
    // last added to the first).
    static void RegisterTickers();
};
