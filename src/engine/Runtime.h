#pragma once
// Process-wide access to the engine's replaceable services. Each has a default (system clock, a random
// source seeded from the clock, an in-memory preferences store, assets from the default asset folders),
// and the program or a test puts in its own. ResetForTests gives every test the same fresh start.

#include "engine/Application.h"
#include "engine/AssetReader.h"
#include "engine/Clock.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"

#include <cstdint>
#include <memory>

namespace engine
{

class Runtime
{
public:
    static IClock& Clock();
    static void SetClock(std::shared_ptr<IClock> clock);

    static IRandom& Random();
    static void SetRandom(std::shared_ptr<IRandom> random);

    static IPrefsStore& Prefs();
    static void SetPrefs(std::shared_ptr<IPrefsStore> prefs);

    static AssetReader& Assets();
    static void SetAssets(std::shared_ptr<AssetReader> assets);

    static Application& App();

    // Fresh defaults for a test: a FakeClock at 2026-01-01 12:00:00 (returned so the test can move it), a
    // SeededRandom with seed 1, an empty MemoryPrefsStore, assets from the default folders, a new
    // Application (language English), and an empty engine (Engine::ResetForTests).
    static std::shared_ptr<FakeClock> ResetForTests();
};

} // namespace engine
