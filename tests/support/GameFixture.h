#pragma once
// Boots the real game managers on the real tables (the built GameData/*.fpb, read through the engine's
// asset reader) with a fake clock, for tests that play the game headless.
//
//   SetUp            every static reset (engine::StaticResets) and the rules' hooks installed; the
//                    tables loaded; no manager yet
//   InitGameManagers the game's boot of its managers (RulesComposition), as the program runs it
//   InstallComposition
//                    the rules alone; a screen fixture installs the screen composition instead, so
//                    that the managers' dialogs show
//   Tick / Frames    advance the clock and run the tick driver (updaters, then the save flush)
//   EngineFrame      the same through the engine's whole frame loop
//   UseSqliteStore / RestartProcess
//                    a save database in a temp folder, and a new "process" on it: everything in memory
//                    is dropped, only what was flushed survives
//
// Seed the store (SaveDataTools setters) between SetUp and InitGameManagers to start from a saved game.

#include "engine/Clock.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Every static back to its start and the engine services to their test defaults (clock at
    // 2026-01-01 12:00:00, seed 1, empty in-memory store); the composition's hooks installed.
    void ResetWorld();
    virtual void InstallComposition();
    // Issues the table reads and pumps completions until GE_DATA_INIT_COMPLETE has been delivered.
    void LoadGameData();
    void InitGameManagers();

    // One frame of dt seconds through the tick driver; the clock moves first.
    void Tick(float dt);
    void Frames(int count, float dt);
    // Frames of dt until `seconds` of game time have passed (the last frame may be shorter).
    void RunSeconds(double seconds, float dt);
    void EngineFrame(float dt);

    // Puts a save database in this test's temp folder in place of the in-memory store.
    void UseSqliteStore();
    // Ends this "process" without any further flush and starts the next one on the same database at
    // clock time `now`: tables reloaded, managers initialised.
    void RestartProcess(engine::Ticks now);

    engine::FakeClock& Clock() { return *m_clock; }
    const std::filesystem::path& TempDir() const { return m_tempDir; }

    static constexpr float FRAME = 1.0f / 30.0f;

private:
    std::shared_ptr<engine::FakeClock> m_clock;
    std::filesystem::path m_tempDir;
    bool m_sqlite = false;
};
