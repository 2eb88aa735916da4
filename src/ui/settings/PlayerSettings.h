#pragma once
// The player's comfort settings, kept in the save store beside the game: sound effects and music on
// or off, and reduced motion (no floating or shaking feedback). Read once when the main screen starts
// and applied at once whenever one changes.

#include <string>

class PlayerSettings
{
public:
    static constexpr const char* KEY_SFX = "settings_sfx";
    static constexpr const char* KEY_MUSIC = "settings_music";
    static constexpr const char* KEY_REDUCE_MOTION = "settings_reduce_motion";

    static bool IsSfxOn();
    static bool IsMusicOn();
    static bool IsReduceMotion();

    static void SetSfxOn(bool on);
    // Starts or stops the playlist to match.
    static void SetMusicOn(bool on);
    static void SetReduceMotion(bool reduce);

    // Reads the saved values and applies them (all on, motion full, for a first start).
    static void Load();
};
