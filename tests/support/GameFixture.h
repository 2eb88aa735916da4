#pragma once
// Boots the real game managers on built tables (GameData/*.fpb, read through the engine's asset reader)
// with a fake clock, for tests that play the game headless. The tables are the tests' own fixture set
// (tests/fixtures/gamedata, built beside the shipped ones), so a retune of the shipped design data moves
// no figure a rule test asserts; ShippedTablesFixture boots on the shipped tables instead, for the one
// test per feature that holds the shipped data to the rules.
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

#include "core/BigNumber.h"
#include "engine/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// One saved value of a feature, read through the feature's own interface as text.
struct SavedField
{
    std::string name;
    std::function<std::string()> read;
};

// Exact texts for SavedField readers: a value that comes back rounded or in another unit reads differently.
std::string Exact(const BigNumber& value);
std::string Exact(double value);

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
    // local clock time `now`, in the same time zone: tables reloaded, managers initialised.
    void RestartProcess(engine::Ticks now);

    // The whole save of a feature across a restart: a fresh game on a save database, `play`, a flush,
    // a new process on the same file; every field must read back what it read before. A field that
    // `play` leaves at its fresh-game value fails too, since its loss would go unseen.
    void ExpectSavedFieldsSurviveRestart(const std::vector<SavedField>& fields,
                                         const std::function<void()>& play);

    engine::FakeClock& Clock() { return *m_clock; }
    const std::filesystem::path& TempDir() const { return m_tempDir; }

    static constexpr float FRAME = 1.0f / 30.0f;

    // From a derived fixture's constructor (before SetUp loads the tables): boot on the shipped tables.
    void UseShippedTables() { m_shippedTables = true; }

private:
    bool m_shippedTables = false;
    std::shared_ptr<engine::FakeClock> m_clock;
    std::filesystem::path m_tempDir;
    bool m_sqlite = false;
};

class ShippedTablesFixture : public GameFixture
{
protected:
    ShippedTablesFixture() { UseShippedTables(); }
};
