#pragma once
// What the fuzz targets share: a quiet log, a fresh world per input, the real tables and the managers
// booted on them, as the game starts. Every target reads one kind of outside input the way the game
// does and then uses what it read, so a value that slips through shows up as a sanitizer report.

#include "MemoryAssets.h"
#include "engine/Clock.h"
#include "engine/PrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz
{

// No console output and no log file; the lines are still formatted, as in the game.
void QuietLog();

// The in-memory store the targets play on. A float or double that is not finite reaching it aborts the
// run: the game must never save one, whatever it read.
class GuardedStore : public engine::MemoryPrefsStore
{
public:
    void Set(const std::string& key, engine::PrefsValue value) override;
};

// Singletons, save flag and engine services back to a first start (fake clock, seed 1, an empty
// GuardedStore, the asset folders read from memory). Returns the store.
GuardedStore& ResetWorld();
// The assets every reset installs; a target may replace one file in them.
MemoryAssets& Assets();
engine::FakeClock& Clock();
// Reads the built tables (GameData/*.fpb in the asset folders) and pumps the reads until they are in.
// Aborts with a line when they do not load (the build has not made them): every input would test nothing.
void LoadTables();
// The managers that exist, initialised in the boot order.
void BootManagers();
// A short session on whatever was loaded: income and card copies granted, every role unlocked and levelled
// as far as the gold goes, frames ticked across a flush, texts of the amounts made.
void PlayBriefly();

std::string AsText(const std::uint8_t* data, std::size_t size);
// Splits at every byte `separator`; a trailing separator ends the last piece.
std::vector<std::string> Split(std::string_view text, char separator);

} // namespace fuzz
