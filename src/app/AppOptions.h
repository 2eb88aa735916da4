#pragma once
// What the command line asked for. Each option is one field; CommandLine fills them, Game acts on them.
// A later option (state dump, scripted player, screenshot, window) adds a field here and a branch in
// Game, nothing else.

#include "app/ScriptedPurchases.h"
#include "autoplay/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions
{
    bool help = false;
    bool version = false;
    bool headless = false;
    // Empty: the default data directory (DataDirectory::Resolve).
    std::filesystem::path dataDir;
    // Headless only: this much game time as fast as the machine allows, then quit with a flush.
    std::optional<double> runSeconds;
    // The clock starts here and moves with frame time, so a run repeats exactly.
    std::optional<engine::LocalDateTime> startTime;
    std::optional<std::uint64_t> seed;
    // Overrides the language of the environment (LC_ALL, LC_MESSAGES, LANG).
    std::optional<engine::SystemLanguage> language;
    // After the run: grants, then purchases, then the state as JSON on stdout (before the quit's flush).
    std::vector<ScriptedPurchases::Grant> grants;
    std::vector<ScriptedPurchases::Purchase> purchases;
    bool printState = false;
    // Shows the developer panel that opens each common dialog (for checks by script and by eye).
    bool devDialogs = false;
    // A script of clicks and checks played between frames (engine::ScriptRunner); the run lasts until
    // the script ends and the exit status is the script's.
    std::filesystem::path script;
    // When the run is over, a PNG of the screen at the design size is written here.
    std::filesystem::path screenshot;
    // Pixels per design unit of every screenshot (--screenshot and the script's): 2 shows the screen as
    // a 2x high-DPI display draws it.
    int screenshotScale = 1;
    // Instead of playing: write a copy of the save to this file, or check this file fully and make it the
    // save (the current one is backed up first; a bad file is refused and the save left as it was).
    std::string exportSave;
    std::string importSave;
    // A scripted player plays the fast run (--autoplay) and writes its pacing report here.
    std::optional<AutoPlayer::Policy> autoplay;
    double autoplayEvery = 1.0;
    std::optional<bool> autoplayAds;
    std::optional<AutoPlayer::Sessions> autoplaySessions;
    std::filesystem::path report;
};
