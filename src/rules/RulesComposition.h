#pragma once
// The rules of the game, put together once: which managers exist and their boot order, the hooks
// through which one feature reaches another, what ticks every frame, and the few component types the
// boot scene needs without any screen. The program's screen composition (app/GameComposition) adds the
// dialogs and the screens on top; the rules tests, the scripted player's runs and the benchmarks boot
// through these, so a manager added here starts everywhere.

#include <functional>
#include <vector>

class IUpdator;

namespace engine
{
class ComponentRegistry;
}

class RulesComposition
{
public:
    // Installs the boot controller's steps. Once per process, and again after every reset of the
    // static state (tests).
    static void Install();

    // Analytics, then the ad service; after the purchase service, before the tick loop.
    static void StartServices();
    // Starts the read of every table (the loader posts GE_DATA_INIT_COMPLETE).
    static void LoadTables();
    // The managers in their boot order, each given its hooks first, then the per-frame tick list.
    // The tables must be loaded. Once per process (per reset in tests).
    static void InitGameManagers();

    // The boot controller, the localised label and the ad-state probe.
    static void RegisterComponentTypes(engine::ComponentRegistry& registry);

    // The managers by name in their boot order, each step giving its manager its hooks and calling Init.
    struct BootStep
    {
        const char* name;
        std::function<void()> init;
    };
    static std::vector<BootStep> BootSteps();
    // The per-frame updaters by name, in the order they are added after the event bus. An updater
    // with a condition is added only when it holds at the end of the boot.
    struct TickStep
    {
        const char* name;
        IUpdator* updator;
        std::function<bool()> when;
        bool IsOn() const { return !when || when(); }
    };
    static std::vector<TickStep> TickSteps();

private:
    // What the tick driver calls every frame, in the order it is added (the driver walks it from the
    // last added to the first).
    static void RegisterTickers();
};
